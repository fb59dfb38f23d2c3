// The web page in Debian's Chromium, typed into as a person would: every
// dialogue and elimination transcript with the exact part switched off, every
// transcript of the exact part with it on (the page's default), the switch,
// a typo typed and pasted, the end and a new start, Ctrl+D after a partial
// row, a token that looks like markup, the alignment of the banner, a 50 x 50
// matrix with and without the exact part; screenshots of a 3 x 3 session at
// two widths.
//
// Usage: node page_test.mjs WEB_DIR TRANSCRIPTS_DIR SCREENSHOT_DIR [WASI_RUNNER]
// WEB_DIR is the built page (index.html beside matinv.wasm). WASI_RUNNER, the
// Node runner of matinv.wasm, gives the bytes the 50 x 50 listing must match.
// Exits with 77 (skipped) when Chromium or the npm packages are missing.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const CHROMIUM = '/usr/bin/chromium';
const [webDir, transcriptsDir, screenshotDir, wasiRunner] = process.argv.slice(2).map((arg) => path.resolve(arg));

function skip(reason) {
    console.log(`SKIPPED: ${reason}`);
    process.exit(77);
}

let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    skip(`playwright-core is not installed: run npm ci in ${path.dirname(new URL(import.meta.url).pathname)}`);
}
if (!fs.existsSync(CHROMIUM))
    skip(`${CHROMIUM} is missing: apt-get install chromium fonts-noto-cjk`);

// The page as a static file server serves it; each response's size is kept.
const TYPES = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const served = [];
const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir) || !fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    const body = fs.readFileSync(file);
    served.push([name, body.length]);
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
    response.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// Started as this machine needs it: no sandbox as root, nothing of its own
// on the network.
const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
});

let passed = 0;
let failed = 0;

// Runs one named case; a thrown error fails it. A page the case left open is
// closed.
async function check(name, body) {
    const open = browser.contexts().flatMap((context) => context.pages()).length;
    try {
        await body();
        ++passed;
        console.log(`ok      ${name}`);
    } catch (error) {
        ++failed;
        console.log(`FAILED  ${name}\n${error.stack ?? error}`);
    }
    for (const page of browser.contexts().flatMap((context) => context.pages()).slice(open))
        await page.close();
}

function expectEqual(actual, expected, what) {
    if (actual === expected)
        return;
    const a = actual.split('\n');
    const e = expected.split('\n');
    let i = 0;
    while (i < a.length && i < e.length && a[i] === e[i])
        ++i;
    throw new Error(`${what} differs at line ${i + 1}:\n  expected ${JSON.stringify(e[i])}\n  actual   ${JSON.stringify(a[i])}`);
}

function expect(condition, what) {
    if (!condition)
        throw new Error(what);
}

const gbk = new TextDecoder('gbk');
const transcript = (name) => gbk.decode(fs.readFileSync(path.join(transcriptsDir, name)));

// A fresh page at the given width, its first prompt on the screen, the exact
// part switched off unless `exact`; any error the page reports, a refused
// load among them, fails the case that opened it.
async function openPage(width = 1280, { exact = false } = {}) {
    const page = await browser.newPage({ viewport: { width, height: width < 600 ? 844 : 800 } });
    const problems = [];
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('request', (request) => request.url().startsWith(origin) || problems.push(`request to ${request.url()}`));
    page.on('dialog', (dialog) => {
        problems.push(`dialog: ${dialog.message()}`);
        dialog.dismiss();
    });
    page.problems = problems;
    await page.goto(`${origin}/`);
    const ready = await page.waitForFunction(
        () => !['loading', 'running'].includes(document.querySelector('main').dataset.state) && performance.now(),
        null, { polling: 'raf' });
    page.firstPrompt = await ready.jsonValue();
    if (!exact) {
        await page.click('#exact');
        await state(page);
    }
    return page;
}

async function closePage(page) {
    await page.close();
    expect(page.problems.length === 0, `the page reported: ${page.problems.join('; ')}`);
}

// What the program wrote, without the echo of what was typed, once it has
// taken everything sent.
const screenText = async (page) => await state(page) && page.evaluate(() => {
    const copy = document.getElementById('screen').cloneNode(true);
    copy.querySelectorAll('input, .echo').forEach((node) => node.remove());
    return copy.textContent;
});
const echoText = async (page) => await state(page) && page.evaluate(() =>
    [...document.querySelectorAll('#screen .echo')].map((node) => node.textContent).join(''));
// The state of the console once the program has taken everything sent.
async function state(page) {
    const settled = await page.waitForFunction(() => {
        const now = document.querySelector('main').dataset.state;
        return now !== 'running' && now;
    });
    return settled.jsonValue();
}

async function typeLine(page, text) {
    await page.keyboard.insertText(text);
    await page.keyboard.press('Enter');
    await state(page);
}

// Pastes `text` into the input line as a clipboard paste would.
async function paste(page, text) {
    await page.evaluate((pasted) => {
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        document.getElementById('line').dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
    await state(page);
}

// Types the lines of a transcript's input until the program ends; input that
// ends without ending the program is ended with Ctrl+D, as at a terminal.
async function typeTranscriptInput(page, input) {
    const typed = [];
    for (const text of input.split('\n').slice(0, -1)) {
        if (await state(page) !== 'waiting')
            break;
        const typedLine = text.replace(/\r$/, '');
        await typeLine(page, typedLine);
        typed.push(`${typedLine}\n`);
    }
    if (await state(page) === 'waiting')
        await page.keyboard.press('Control+D');
    return typed.join('');
}

// The exact part's transcripts are those run with --exact (or -e), which the
// page's switch gives.
for (const kind of ['dialogue', 'elimination', 'exact']) {
    const cases = fs.readdirSync(path.join(transcriptsDir, kind)).filter((f) => f.endsWith('.in')).sort();
    for (const file of cases) {
        const base = path.join(kind, file.replace(/\.in$/, ''));
        const exact = fs.existsSync(path.join(transcriptsDir, `${base}.args`));
        await check(`transcript ${base}`, async () => {
            const page = await openPage(1280, { exact });
            const input = fs.readFileSync(path.join(transcriptsDir, `${base}.in`), 'latin1');
            const typed = await typeTranscriptInput(page, input);
            expectEqual(await screenText(page), transcript(`${base}.out`), 'the screen');
            expectEqual(await echoText(page), typed, 'the echo');
            const status = fs.existsSync(path.join(transcriptsDir, `${base}.status`))
                ? fs.readFileSync(path.join(transcriptsDir, `${base}.status`), 'utf8').trim() : '0';
            expect(await state(page) === 'ended', 'the program has not ended');
            const note = await page.textContent('#end-text');
            expect(note.includes(`退出状态 ${status}`), `the end note says "${note}", the status is ${status}`);
            await closePage(page);
        });
    }
}

// A typo in row 1, then the right rows: the message, row 1 asked again, and
// the inverse of the matrix meant.
const ROW1 = ' 输入第 1  行:  \n';
const typoMessage = ' 第 1 行第 2 个数不是有效的数字： x\n';
const withTypo = transcript('dialogue/walkthrough_2x2.out').replace(ROW1, ROW1 + typoMessage + ROW1);

await check('a typo in a row, typed', async () => {
    const page = await openPage();
    for (const text of ['2', '1 x'])
        await typeLine(page, text);
    const errors = await page.$$eval('#screen .error', (nodes) => nodes.map((node) => node.textContent));
    expectEqual(errors.join(''), typoMessage, 'the message');
    for (const text of ['1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), withTypo, 'the screen');
    await closePage(page);
});

await check('a typo in a pasted matrix: what was pasted after it is dropped', async () => {
    const page = await openPage();
    await paste(page, '2\n1 x\n3 4\n');
    expect(await state(page) === 'waiting', 'the program does not wait for row 1 again');
    await paste(page, '1 2\n3 4\n0\n');
    expectEqual(await screenText(page), withTypo, 'the screen');
    expectEqual(await echoText(page), '2\n1 x\n3 4\n1 2\n3 4\n0\n', 'the echo');
    await closePage(page);
});

await check('a typo in a paste larger than the program reads at once: all the rest is dropped', async () => {
    const page = await openPage();
    await paste(page, `2\n1 x\n${'9 9\n'.repeat(20000)}`);
    await paste(page, '1 2\n3 4\n0\n');
    expectEqual(await screenText(page), withTypo, 'the screen');
    await closePage(page);
});

await check('full-width numbers, as a Chinese input method types them', async () => {
    const page = await openPage();
    for (const text of ['２', '１　２', '３　４', '０'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen');
    const boxes = await page.evaluate(() => document.querySelectorAll('#screen .echo .wide').length);
    expect(boxes === 8, `${boxes} of the 8 wide characters typed are set in boxes`);
    await closePage(page);
});

await check('a pasted last line without a line end waits in the input line', async () => {
    const page = await openPage();
    await paste(page, '2\n1 2');
    expectEqual(await page.inputValue('#line'), '1 2', 'the input line');
    await page.keyboard.press('Enter');
    await page.keyboard.type('3 4\n0\n');
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen');
    await closePage(page);
});

await check('the dimension 0 ends the program; the page says so in Chinese and starts again', async () => {
    const page = await openPage();
    expect(await page.evaluate(() => document.documentElement.lang) === 'zh-CN', 'the page declares no lang="zh-CN"');
    expect(/^[\u4e00-\u9fff]+$/.test(await page.title()), 'the title is not Chinese');
    expect(await page.evaluate(() => document.activeElement.id) === 'line', 'the input line has no focus');
    const banner = await screenText(page);
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    expect(await state(page) === 'ended', 'the program has not ended');
    expectEqual(await page.textContent('#end-text'), '程序已结束，退出状态 0。', 'the end note');
    expectEqual(await page.textContent('#restart'), '重新开始', 'the button');
    expect(await page.evaluate(() => document.activeElement.id) === 'restart', 'the button has no focus');
    await page.keyboard.press('Enter');
    expect(await state(page) === 'waiting', 'no new start');
    expectEqual(await screenText(page), banner, 'the screen after the new start');
    expectEqual(await echoText(page), '', 'the echo after the new start');
    expect(await page.evaluate(() => document.activeElement.id) === 'line', 'the input line has no focus');
    await closePage(page);
});

await check('the exact part is on by default; its switch, either way, starts the program anew', async () => {
    const page = await openPage(1280, { exact: true });
    const banner = await screenText(page);
    expect(await page.isVisible('#exact') && await page.isChecked('#exact'), 'the switch is not on in sight');
    expectEqual((await page.textContent('#options')).trim(), '精确结果', 'the switch\'s label');
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('exact/fractions_2x2.out'), 'the screen, exact part on');
    await page.click('#exact');
    expect(await state(page) === 'waiting', 'no new start when switched off');
    expectEqual(await screenText(page), banner, 'the screen after switching off');
    expectEqual(await echoText(page), '', 'the echo after switching off');
    expect(await page.evaluate(() => document.activeElement.id) === 'line', 'the input line has no focus');
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen, exact part off');
    await page.click('#restart');
    await typeLine(page, '2');
    await page.click('#exact');
    expect(await state(page) === 'waiting' && await page.isChecked('#exact'), 'no new start when switched on');
    expectEqual(await screenText(page), banner, 'the screen after switching on in a session');
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('exact/fractions_2x2.out'), 'the screen, exact part on again');
    await closePage(page);
});

await check('the end of input inside a row ends the program with its message', async () => {
    const page = await openPage();
    await page.keyboard.type('2\n1 2\n3\n');
    await page.keyboard.press('Control+D');
    await state(page);
    expectEqual(await page.$eval('#screen .error', (node) => node.textContent),
                transcript('bad_input/input_ends_inside_a_row.err'), 'the message');
    expect((await page.textContent('#end-text')).includes('退出状态 1'), 'the status is not 1');
    await closePage(page);
});

await check('Ctrl+D twice after a partial row ends the input, its message on a line of its own', async () => {
    const page = await openPage();
    await page.keyboard.type('2\n1');
    await page.keyboard.press('Control+D');
    await page.keyboard.press('Control+D');
    await state(page);
    expectEqual(await page.$eval('#screen .error', (node) => node.textContent),
                '\n 输入已结束，第 1 行不完整 \n', 'the message');
    expect((await page.textContent('#end-text')).includes('退出状态 1'), 'the status is not 1');
    await closePage(page);
});

await check('a token that looks like markup is shown as text', async () => {
    const page = await openPage();
    // The first line is three tokens: the first is judged, the rest dropped.
    await typeLine(page, '<img src=x onerror=alert(1)>');
    await typeLine(page, '<img/src=x/onerror=alert(1)>');
    const errors = await page.$$eval('#screen .error', (nodes) => nodes.map((node) => node.textContent));
    expectEqual(errors.join(''), ' 不是有效的维数（应为整数）： <img\n' +
                ' 不是有效的维数（应为整数）： <img/src=x/onerror=alert(1)>\n', 'the messages');
    expect(await page.evaluate(() => document.querySelectorAll('#screen *:not(div, span, input)').length) === 0,
           'the screen holds elements other than text');
    await page.waitForTimeout(100); // time for an image to fail and its handler to run
    await closePage(page);
});

// The x positions of the first and last asterisk of the two banner lines.
const bannerEdges = (page) => page.evaluate(() => {
    const screen = document.getElementById('screen');
    const walker = document.createTreeWalker(screen, NodeFilter.SHOW_TEXT);
    const nodes = [];
    let text = '';
    for (let node; (node = walker.nextNode());) {
        nodes.push([node, text.length]);
        text += node.data;
    }
    const x = (index) => {
        const [node, start] = nodes.findLast(([, at]) => at <= index);
        const range = document.createRange();
        range.setStart(node, index - start);
        range.setEnd(node, index - start + 1);
        return range.getBoundingClientRect().x;
    };
    const second = text.indexOf('\n') + 1;
    const third = text.indexOf('\n', second);
    return [[x(1), x(text.lastIndexOf('*', second))], [x(second + 1), x(text.lastIndexOf('*', third))]];
});

// A 3 x 3 session at a phone's and a desktop's width, as the page opens (the
// exact part on), its asterisks in step.
for (const width of [390, 1280]) {
    await check(`a 3 x 3 session at ${width} pixels: the banner's asterisks in step; screenshot`, async () => {
        const page = await openPage(width, { exact: true });
        const [first, second] = await bannerEdges(page);
        expect(Math.abs(first[0] - second[0]) < 0.5 && Math.abs(first[1] - second[1]) < 0.5,
               `the banner lines' asterisks stand at ${first} and ${second}`);
        for (const text of ['3', '2 1 1', '1 3 2', '1 0 0'])
            await typeLine(page, text);
        fs.mkdirSync(screenshotDir, { recursive: true });
        await page.screenshot({ path: path.join(screenshotDir, `session-${width}.png`), fullPage: true });
        await closePage(page);
    });
}

// Copying the whole console gives its text, echo included.
await check('the console copies as its text', async () => {
    const page = await openPage();
    await page.keyboard.type('2\n1 2\n3 4\n');
    const [selected, text] = await page.evaluate(() => {
        const screen = document.getElementById('screen');
        document.getSelection().selectAllChildren(screen);
        return [document.getSelection().toString(), screen.textContent];
    });
    expectEqual(selected, text, 'the selection');
    await closePage(page);
});

// n = 50, pasted: the listing matches the Node runner's bytes. The time from
// the paste to the first frame that shows the next prompt, and the longest
// the page's own thread was busy meanwhile, are reported, not judged.
const FIFTY = ['50', ...Array.from({ length: 50 }, (_, i) =>
    Array.from({ length: 50 }, (_, j) => (i === j ? 60 : ((7 * i + 13 * j) % 17) - 8) / 4).join(' '))].join('\n') + '\n';
const figures = {};
for (const exact of [false, true]) {
const withExact = exact ? ', with the exact part' : '';
await check(`a 50 x 50 matrix, pasted${withExact}`, async () => {
    const page = await openPage(1280, { exact });
    const [total, longest] = await page.evaluate(async (pasted) => {
        let longestTask = 0;
        new PerformanceObserver((list) => {
            for (const task of list.getEntries())
                longestTask = Math.max(longestTask, task.duration);
        }).observe({ type: 'longtask' });
        const main = document.querySelector('main');
        const waiting = new Promise((resolve) => new MutationObserver(() => {
            if (main.dataset.state === 'waiting')
                resolve();
        }).observe(main, { attributes: true }));
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        const start = performance.now();
        document.getElementById('line').dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        await waiting;
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
        return [performance.now() - start, longestTask];
    }, FIFTY);
    figures[`n = 50${withExact}, from the paste to the frame with the next prompt`] = `${Math.round(total)} ms`;
    figures[`n = 50${withExact}, the longest task of the page's thread (0: none over 50 ms)`] =
        `${Math.round(longest)} ms`;
    const text = await screenText(page);
    figures[`n = 50${withExact}, text on the screen`] = `${text.length} characters`;
    if (wasiRunner) {
        const run = spawnSync(process.execPath,
                              ['--no-warnings', wasiRunner, path.join(webDir, 'matinv.wasm'), ...(exact ? ['--exact'] : [])],
                              { input: FIFTY, maxBuffer: 1 << 26 });
        // The runner's input ends at the next prompt, where the program adds a
        // line end; the page's input goes on.
        expectEqual(text, gbk.decode(run.stdout).replace(/\n$/, ''), 'the screen');
    } else {
        expect(text.includes(' ##求逆结果： \n'), 'no result block');
    }
    const box = await page.evaluate(() => {
        const { top, bottom } = document.getElementById('line').getBoundingClientRect();
        return { top, bottom, innerHeight, scrollY, height: document.documentElement.scrollHeight };
    });
    expect(box.top >= 0 && box.bottom <= box.innerHeight, `the input line is not in view: ${JSON.stringify(box)}`);
    await closePage(page);
});
}

await check('opened as a file, the page says it needs a web server', async () => {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(webDir, 'index.html')}`);
    await page.waitForFunction(() => document.querySelector('main').dataset.state === 'failed');
    expect((await page.textContent('#screen')).includes('python3 -m http.server'), 'no word of a web server');
    await page.close();
});

// The weight of one load and the time to the first prompt.
await check('the page loads only its own files', async () => {
    served.length = 0;
    const page = await openPage();
    const names = served.map(([name]) => name).sort();
    expectEqual(names.join(' '), '/index.html /matinv.wasm /page.css /page.js /wasi.js /worker.js', 'the files loaded');
    figures['page weight'] = `${served.reduce((sum, [, bytes]) => sum + bytes, 0)} bytes (${
        served.map(([name, bytes]) => `${name.slice(1)} ${bytes}`).join(', ')})`;
    figures['time to the first prompt'] = `${Math.round(page.firstPrompt)} ms`;
    await closePage(page);
});

await browser.close();
server.close();
for (const [what, value] of Object.entries(figures))
    console.log(`${what}: ${value}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
