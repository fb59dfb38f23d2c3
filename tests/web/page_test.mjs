// The web page in one browser engine (engines.mjs), typed into and pasted
// into as a person would: every dialogue, elimination and exact transcript, a typo
// typed and pasted, input typed during a run, the end notes and a new start,
// the exact part and its switch, the work of an Enter once a cycle has
// ended, the largest dimension, folded listings, the copy buttons and the
// clipboard, where the focus goes, a phone's viewport, the scrollbars, the
// note of a page opened as a file, the live region and axe-core's checks;
// screenshots at a phone's and a desktop's width. The program's texts come
// from the page's own texts.js, which the build makes from its table.
//
// Usage: node page_test.mjs ENGINE WEB_DIR TRANSCRIPTS_DIR SCREENSHOT_DIR WASI_RUNNER MODULE
// ENGINE is chromium, firefox or webkit. WEB_DIR is the built page
// (index.html beside its matinv.wasm); WASI_RUNNER runs MODULE, the console's
// matinv.wasm, under Node, which gives the bytes a long listing must match.
// Exits with 77 (skipped) when the engine or the npm packages are missing.
// MATINV_PAGE_CASES=REGEX runs only the cases whose names match.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { launch } from './engines.mjs';
import { matrixInput } from './matrix_input.mjs';
import { readPng } from './png.mjs';
import { serve } from './serve.mjs';

const [engineName, ...paths] = process.argv.slice(2);
const [webDir, transcriptsDir, screenshotDir, wasiRunner, consoleModule] = paths.map((arg) => path.resolve(arg));
const { TEXTS } = await import(pathToFileURL(path.join(webDir, 'texts.js')));

function skip(reason) {
    console.log(`SKIPPED: ${reason}`);
    process.exit(77);
}

let engine;
let axeSource;
try {
    engine = await launch(engineName);
    axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
} catch (error) {
    if (error.code !== 'ERR_MODULE_NOT_FOUND' && error.code !== 'MODULE_NOT_FOUND')
        throw error;
    skip(`the npm packages are not installed: run npm ci in ${path.dirname(new URL(import.meta.url).pathname)}`);
}
if (typeof engine === 'string')
    skip(engine);

const server = await serve(webDir);
const figures = {};
let passed = 0;
let failed = 0;
let leftOut = 0;

// Only the cases whose names match MATINV_PAGE_CASES, a regular
// expression, when it is set.
const only = new RegExp(process.env.MATINV_PAGE_CASES ?? '');

// Runs one named case; a thrown error fails it.
async function check(name, body) {
    if (!only.test(name))
        return;
    try {
        await body();
        ++passed;
        console.log(`ok      ${name}`);
    } catch (error) {
        ++failed;
        console.log(`FAILED  ${name}\n${error.stack ?? error}`);
    }
}

// A case this engine cannot drive, named with the reason.
function leaveOut(name, reason) {
    ++leftOut;
    console.log(`left out ${name}: ${reason}`);
}

function expectEqual(actual, expected, what) {
    if (actual === expected)
        return;
    const a = String(actual).split('\n');
    const e = String(expected).split('\n');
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

// The console's output for `input` under Node with `args`, decoded (UTF-8
// with -u, else GBK): what the page must show.
function consoleOutput(input, args = []) {
    const run = spawnSync(process.execPath, ['--no-warnings', wasiRunner, consoleModule, ...args],
                          { input, maxBuffer: 1 << 28 });
    return args.includes('-u') ? run.stdout.toString('utf8') : gbk.decode(run.stdout);
}

// The state of the console once the program has taken everything sent:
// waiting, ended or failed.
const state = (page) => page.evaluate(async () => {
    const main = document.querySelector('main');
    while (['loading', 'running'].includes(main.dataset.state))
        await new Promise((resolve) => setTimeout(resolve, 10));
    return main.dataset.state;
});

// A fresh page of the given width at its first prompt, with the exact part
// or without, with the fraction part or (by default) without; the input line
// has the focus. Errors the page reports fail the case, through closePage.
async function openPage({ width = 1280, mobile = false, exact = true, fractions = false } = {}) {
    const page = await engine.newPage({ width, height: width < 600 ? 844 : 800, mobile });
    const asked = Date.now();
    await page.goto(`${server.origin}/`);
    await state(page);
    page.firstPrompt = Date.now() - asked;
    if (!exact) {
        await page.click('#exact');
        expect(await state(page) === 'waiting', 'no new start without the exact part');
        await page.evaluate(() => document.getElementById('line').focus());
    }
    if (fractions) {
        await page.click('#fractions');
        expect(await state(page) === 'waiting', 'no new start with the fraction part');
        await page.evaluate(() => document.getElementById('line').focus());
    }
    return page;
}

async function closePage(page) {
    await page.close();
    expect(page.problems.length === 0, `the page reported: ${page.problems.join('; ')}`);
}

// What the program wrote, without the echo of what was typed or the page's
// own words, once it has taken everything sent.
const screenText = async (page) => await state(page) && page.evaluate(() => {
    const copy = document.getElementById('screen').cloneNode(true);
    copy.querySelectorAll('input, .echo, .ui').forEach((node) => node.remove());
    return copy.textContent;
});
const echoText = async (page) => await state(page) && page.evaluate(() =>
    [...document.querySelectorAll('#screen .echo')].map((node) => node.textContent).join(''));
const messages = (page) => page.evaluate(() =>
    [...document.querySelectorAll('#screen .error')].map((node) => node.textContent).join(''));
// The bytes of input the program took in the last run.
const handed = (page) => page.evaluate(() => performance.getEntriesByName('matinv-run').at(-1).detail.handed);

async function typeLine(page, text) {
    await page.insertText(text);
    await page.press('Enter');
    return state(page);
}

// Puts `text` on the clipboard with Ctrl+C from a text area of its own.
async function putOnClipboard(page, text) {
    await page.evaluate((copied) => {
        const area = document.createElement('textarea');
        area.id = 'test-clipboard';
        area.value = copied;
        document.body.append(area);
        area.select();
    }, text);
    await page.press('Control+C');
    await page.evaluate(() => document.getElementById('test-clipboard').remove());
}

// The clipboard's text, pasted with Ctrl+V into a text area of its own.
async function readClipboard(page) {
    await page.evaluate(() => {
        const area = document.createElement('textarea');
        area.id = 'test-clipboard';
        document.body.append(area);
        area.focus();
    });
    await page.press('Control+V');
    return page.evaluate(async () => {
        const area = document.getElementById('test-clipboard');
        await new Promise((resolve) => setTimeout(resolve, 50));
        area.remove();
        document.getElementById('line').focus();
        return area.value;
    });
}

// Pastes `text` into the input line with Ctrl+V; a paste of lines is sent,
// and waited for: WebKit may hand the page the paste after the key's action
// has ended, and a paste sent during a run would be typed ahead.
async function paste(page, text) {
    await putOnClipboard(page, text);
    const runs = await page.evaluate(() => {
        document.getElementById('line').focus();
        return performance.getEntriesByName('matinv-run').length;
    });
    await page.press('Control+V');
    if (text.includes('\n')) {
        await page.evaluate(async (before) => {
            while (performance.getEntriesByName('matinv-run').length === before)
                await new Promise((resolve) => setTimeout(resolve, 10));
        }, runs);
    }
    return state(page);
}

// Opens every fold and waits until each holds all the characters its summary
// counts: a listing folded away is written again by a worker of its own.
const openFolds = (page) => page.evaluate(async () => {
    for (const details of document.querySelectorAll('#screen details')) {
        details.open = true;
        const summary = details.querySelector('summary').textContent;
        const characters = Number(/([\d,]+) 个字符/.exec(summary)[1].replaceAll(',', ''));
        while (details.textContent.length < summary.length + characters)
            await new Promise((resolve) => setTimeout(resolve, 50));
    }
});

// Types the lines of a transcript's input until the program ends; input that
// ends without ending the program is ended with Ctrl+D, as at a terminal. A
// line with a tab is pasted: the Tab key moves the focus.
async function typeTranscriptInput(page, input) {
    const typed = [];
    for (const text of input.split('\n').slice(0, -1)) {
        if (await state(page) !== 'waiting')
            break;
        const typedLine = text.replace(/\r$/, '');
        if (typedLine.includes('\t'))
            await paste(page, `${typedLine}\n`);
        else
            await typeLine(page, typedLine);
        typed.push(`${typedLine}\n`);
    }
    if (await state(page) === 'waiting')
        await page.press('Control+D');
    return typed.join('');
}

// The end note, once the program has ended, and the exit status.
const endNote = async (page) => await state(page) === 'ended' && page.evaluate(() =>
    [document.getElementById('end-text').textContent, document.querySelector('main').dataset.status]);
const END_OF_INPUT = '输入已结束。';
const DIMENSION_ENDS = '输入的维数为 0 或负数，程序已结束。';

// ---- Transcripts ----

// Each transcript, typed line by line, with the switches its .args turn on.
// The page writes UTF-8, as --utf8 (-u) does: of the fraction part's and the
// typed fractions' transcripts, those written in GBK (_gbk), whose columns
// count ≈ two wide and whose input may be GBK bytes, are the console's alone;
// one with -u is compared as UTF-8; their input is typed as the UTF-8 text it
// is.
const AS_TEXT = ['fractions', 'fractions_typed'];
const SWITCHED = /^(--exact|--fractions|--utf8|-[efu]+)$/;
const decodedUtf8 = (name) => fs.readFileSync(path.join(transcriptsDir, name), 'utf8');
const switchedOn = (args, long, short) => args.some((a) => a === long || (/^-[a-z]+$/.test(a) && a.includes(short)));
for (const kind of ['dialogue', 'elimination', 'exact', ...AS_TEXT]) {
    if (!fs.existsSync(path.join(transcriptsDir, kind)))
        continue;
    const cases = fs.readdirSync(path.join(transcriptsDir, kind)).filter((f) => f.endsWith('.in')).sort();
    for (const file of cases) {
        const base = path.join(kind, file.replace(/\.in$/, ''));
        const args = fs.existsSync(path.join(transcriptsDir, `${base}.args`))
            ? fs.readFileSync(path.join(transcriptsDir, `${base}.args`), 'utf8').trim().split(/\s+/) : [];
        const utf8 = switchedOn(args, '--utf8', 'u');
        const input = fs.readFileSync(path.join(transcriptsDir, `${base}.in`), AS_TEXT.includes(kind) ? 'utf8' : 'latin1');
        if (AS_TEXT.includes(kind) && (!args.every((a) => SWITCHED.test(a)) || base.endsWith('_gbk')))
            continue;
        await check(`transcript ${base}`, async () => {
            const page = await openPage({ exact: switchedOn(args, '--exact', 'e'),
                                          fractions: switchedOn(args, '--fractions', 'f') });
            const typed = await typeTranscriptInput(page, input);
            await openFolds(page);
            expectEqual(await screenText(page), utf8 ? decodedUtf8(`${base}.out`) : transcript(`${base}.out`), 'the screen');
            expectEqual(await echoText(page), typed, 'the echo');
            const status = fs.existsSync(path.join(transcriptsDir, `${base}.status`))
                ? fs.readFileSync(path.join(transcriptsDir, `${base}.status`), 'utf8').trim() : '0';
            const [, shownStatus] = await endNote(page);
            expectEqual(shownStatus, status, 'the exit status');
            await closePage(page);
        });
    }
}

// ---- Typing and pasting ----

// A typo in row 1, then the right rows: the message, row 1 asked again, and
// the inverse of the matrix meant.
const ROW1 = `${TEXTS.ROW_OPEN}1${TEXTS.ROW_CLOSE}\n`;
const typoMessage = `${TEXTS.ENTRY_ROW}1${TEXTS.ENTRY_COLUMN}2${TEXTS.NOT_ENTRY}x\n`;
const withTypo = transcript('dialogue/walkthrough_2x2.out').replace(ROW1, ROW1 + typoMessage + ROW1);

await check('a typo in a row, typed: the message, the row asked again, and the live region says both', async () => {
    const page = await openPage({ exact: false });
    for (const text of ['2', '1 x'])
        await typeLine(page, text);
    expectEqual(await messages(page), typoMessage, 'the message');
    expectEqual(await page.evaluate(() => document.getElementById('spoken').textContent),
                `${typoMessage.trim()} ${ROW1.trim()}`, 'the live region');
    for (const text of ['1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), withTypo, 'the screen');
    await closePage(page);
});

await check('a typo in a pasted matrix: what was pasted after it is dropped', async () => {
    const page = await openPage({ exact: false });
    expect(await paste(page, '2\n1 x\n3 4\n') === 'waiting', 'the program does not wait for row 1 again');
    await paste(page, '1 2\n3 4\n0\n');
    expectEqual(await screenText(page), withTypo, 'the screen');
    expectEqual(await echoText(page), '2\n1 x\n3 4\n1 2\n3 4\n0\n', 'the echo');
    await closePage(page);
});

await check('a typo in a paste larger than the program reads at once: all the rest is dropped', async () => {
    const page = await openPage({ exact: false });
    await paste(page, `2\n1 x\n${'9 9\n'.repeat(20000)}`);
    await paste(page, '1 2\n3 4\n0\n');
    expectEqual(await screenText(page), withTypo, 'the screen');
    await closePage(page);
});

await check('full-width numbers, as a Chinese input method types them', async () => {
    const page = await openPage({ exact: false });
    for (const text of ['２', '１　２', '３　４', '０'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen');
    const boxes = await page.evaluate(() => document.querySelectorAll('#screen .echo .wide').length);
    expect(boxes === 8, `${boxes} of the 8 wide characters typed are set in boxes`);
    await closePage(page);
});

await check('a pasted last line without a line end waits in the input line', async () => {
    const page = await openPage({ exact: false });
    await paste(page, '2\n1 2');
    expectEqual(await page.evaluate(() => document.getElementById('line').value), '1 2', 'the input line');
    await page.press('Enter');
    for (const text of ['3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen');
    await closePage(page);
});

await check('a token that looks like markup is shown as text', async () => {
    const page = await openPage({ exact: false });
    // The first line is three tokens: the first is judged, the rest dropped.
    await typeLine(page, '<img src=x onerror=alert(1)>');
    await typeLine(page, '<img/src=x/onerror=alert(1)>');
    expectEqual(await messages(page), `${TEXTS.NOT_DIMENSION}<img\n${TEXTS.NOT_DIMENSION}<img/src=x/onerror=alert(1)>\n`,
                'the messages');
    expect(await page.evaluate(() => document.querySelectorAll('#screen *:not(div, span, input)').length) === 0,
           'the screen holds elements other than text');
    await new Promise((resolve) => setTimeout(resolve, 100)); // time for an image to fail and its handler to run
    await closePage(page);
});

// Pastes `text` and, while the program works on it, types `lines`, each
// with Enter; gives how many of them the page had to keep for later.
async function typeDuringRun(page, text, lines) {
    await putOnClipboard(page, text);
    await page.evaluate(() => document.getElementById('line').focus());
    await page.press('Control+V');
    for (const typed of lines) {
        await page.insertText(typed);
        await page.press('Enter');
    }
    await state(page);
    return page.evaluate(() => document.querySelectorAll('#screen .ahead').length);
}

await check('input typed during a long run is echoed at once and kept for the prompts that follow', async () => {
    const page = await openPage({ exact: false });
    const pasted = matrixInput(100);
    const kept = await typeDuringRun(page, pasted, ['2', '1 2', '3 4']);
    expect(kept > 0, 'nothing was typed during the run: the case shows nothing');
    expectEqual(await echoText(page), `${pasted}2\n1 2\n3 4\n`, 'the echo');
    // The 2 x 2 typed ahead is the last cycle on the screen, whole.
    const cycle = consoleOutput('2\n1 2\n3 4\n').replace(/\n$/, '');
    const screen = await screenText(page);
    const from = cycle.indexOf(TEXTS.ASK_DIMENSION) + TEXTS.ASK_DIMENSION.length;
    expectEqual(screen.slice(screen.length - (cycle.length - from)), cycle.slice(from), 'the end of the screen');
    expect(await page.evaluate(() => document.activeElement.id) === 'line', 'the input line lost the focus');
    await closePage(page);
});

await check('input typed during a run that ends in a message is dropped, as the console program drops it', async () => {
    const page = await openPage({ exact: false });
    const pasted = `${matrixInput(100)}x\n`; // the listing, then a dimension refused
    const kept = await typeDuringRun(page, pasted, ['2']);
    expect(kept > 0, 'nothing was typed during the run: the case shows nothing');
    const dropped = await page.evaluate(() => [...document.querySelectorAll('#screen .dropped')].map((n) => n.textContent));
    expectEqual(dropped.join(''), '2\n', 'the echo struck through');
    expect((await screenText(page)).endsWith(`${TEXTS.NOT_DIMENSION}x\n${TEXTS.ASK_DIMENSION}`),
           'the program took what was typed ahead');
    const said = await page.evaluate(() => document.getElementById('spoken').textContent);
    expect(said.includes('提前输入的内容未被读取') && said.endsWith(TEXTS.ASK_DIMENSION.trim()), `the live region: ${said}`);
    await typeLine(page, '1');
    expectEqual(await handed(page), 2, 'the bytes handed over after the drop');
    await closePage(page);
});

// ---- The end, and a new start ----

await check('each end note: the dimension 0, a negative one, Ctrl+D at the prompt and inside a row', async () => {
    const page = await openPage({ exact: false });
    expect(await page.evaluate(() => document.documentElement.lang) === 'zh-CN', 'the page declares no lang="zh-CN"');
    expect(await page.evaluate(() => /^[\u4e00-\u9fff]+$/.test(document.title)), 'the title is not Chinese');
    const banner = await screenText(page);
    const ends = [
        // [lines typed, then typed without a line end, the note, the status, the message]
        [['0'], '', DIMENSION_ENDS, '0', ''],
        [['-3'], '', DIMENSION_ENDS, '0', ''],
        [[], '', END_OF_INPUT, '0', ''],
        [['2', '1 2', '3'], '', END_OF_INPUT, '1', transcript('bad_input/input_ends_inside_a_row.err')],
        // Ctrl+D after a partial row hands it over; the message starts a line of its own.
        [['2'], '1', END_OF_INPUT, '1', `\n${TEXTS.ENDED_OPEN}1${TEXTS.ENDED_CLOSE}\n`],
    ];
    for (const [input, partial, note, status, message] of ends) {
        for (const text of input)
            await typeLine(page, text);
        if (partial) {
            await page.insertText(partial);
            await page.press('Control+D');
            await state(page);
        }
        if (await state(page) === 'waiting')
            await page.press('Control+D');
        const [shownNote, shownStatus] = await endNote(page);
        expectEqual(`${shownNote} (${shownStatus})`, `${note} (${status})`, `the end note after ${input}`);
        expectEqual(await page.evaluate(() => document.getElementById('restart').textContent), '重新开始', 'the button');
        expect(await page.evaluate(() => document.activeElement.id) === 'restart', 'the button has no focus');
        expectEqual(await messages(page), message, 'the message');
        await page.press('Enter');
        expect(await state(page) === 'waiting', 'no new start');
        expectEqual(await screenText(page), banner, 'the screen after the new start');
        expectEqual(await echoText(page), '', 'the echo after the new start');
        expect(await page.evaluate(() => document.activeElement.id) === 'line', 'the input line has no focus');
    }
    await closePage(page);
});
leaveOut('the end note of any other end (the program\'s own message)',
         'no input the page can send ends the program otherwise: the page answers every read');

// ---- The cost of an Enter ----

await check('once a cycle has ended, an Enter hands the program only what was typed since', async () => {
    const page = await openPage({ exact: false });
    const steps = [
        // [typed, bytes handed to the program by that Enter]
        ['2', 2], ['1 2', 6], ['3 4', 10], // the cycle so far, each time
        ['3', 2], ['2 1 1', 8], ['1 3 2', 14], ['1 0 0', 20],
        ['99999', 6], // refused: a fresh start takes up after it
        ['x', 2], // refused too
        ['1', 2], ['4', 4],
        ['2', 2],
    ];
    for (const [text, bytes] of steps) {
        await typeLine(page, text);
        expectEqual(await handed(page), bytes, `the bytes handed over for "${text}"`);
    }
    // Two cycles pasted at once, then an Enter.
    await paste(page, '1 2\n3 4\n2\n5 6\n7 8\n');
    await typeLine(page, '2');
    expectEqual(await handed(page), 2, 'the bytes handed over after a paste of two cycles');
    expect((await screenText(page)).endsWith(`${TEXTS.ASK_DIMENSION}${ROW1}`), 'no row prompt');
    await closePage(page);
});

// ---- The largest dimension ----

await check('the largest dimension: one more is refused at once, the page says where larger ones go', async () => {
    const page = await openPage({ exact: false });
    const words = await page.evaluate(() => document.getElementById('bound').content.textContent);
    const bound = Number(/(\d+) 阶/.exec(words)?.[1]);
    expect(bound >= 100 && words.includes('命令行'), `the page's line on the bound: ${words}`);
    const asked = Date.now();
    await typeLine(page, String(bound + 1));
    figures[`Enter to prompt, dimension ${bound + 1} refused`] = `${Date.now() - asked} ms`;
    const message = await messages(page);
    expect(message.trimEnd().endsWith(` ${bound}`), `the message names another largest dimension: ${message}`);
    const beside = await page.evaluate(() => {
        const note = document.querySelector('#screen .note');
        return [note?.previousElementSibling.lastElementChild.className, note?.textContent,
                document.getElementById('spoken').textContent];
    });
    expectEqual(beside[0], 'error', 'what stands before the note on the bound');
    expectEqual(beside[1], words.trim(), 'the note beside the message');
    expect(beside[2].includes(words.trim()), `the live region says no note: ${beside[2]}`);
    await typeLine(page, String(bound));
    expect((await screenText(page)).endsWith(ROW1), `the dimension ${bound} is refused`);
    await closePage(page);
});

// ---- Folded listings, the exact part, copying ----

// True when the result block's title is on the screen outside every folded
// listing.
const resultShown = (page) => page.evaluate((title) =>
    [...document.querySelectorAll('#screen > div')].some((block) => block.textContent.includes(title)), TEXTS.RESULT_TITLE);

// Waits until all the characters the first listing's summary counts are laid
// out.
const listingLaidOut = (page) => page.evaluate(async () => {
    const details = document.querySelector('#screen details');
    const summary = details.querySelector('summary').textContent;
    const characters = Number(/([\d,]+) 个字符/.exec(summary)[1].replaceAll(',', ''));
    while (details.textContent.length < summary.length + characters)
        await new Promise((resolve) => setTimeout(resolve, 50));
});

await check('a long listing is folded, its result block shown; opened, it is the console\'s to the byte', async () => {
    const page = await openPage({ exact: false });
    const input = matrixInput(30); // a listing of about 540,000 characters, folded as it is written
    await paste(page, input);
    const fold = await page.evaluate(() => {
        const details = document.querySelector('#screen details');
        return { open: details.open, summary: details.querySelector('summary').textContent };
    });
    expect(!fold.open && fold.summary.includes('共 58 步'), `the fold: ${JSON.stringify(fold)}`);
    expect(await resultShown(page), 'the result block is folded away too');
    await page.click('#screen summary');
    await listingLaidOut(page);
    // The runner's input ends at the next prompt, where the program adds a
    // line end; the page's input goes on.
    expectEqual(await screenText(page), consoleOutput(input).replace(/\n$/, ''), 'the screen');
    // Closed, it keeps nothing but its summary; opened and closed again
    // while it is being written, then opened, it is whole once.
    await page.click('#screen summary');
    // The browser tells the page of the click in a task of its own, after
    // the click has returned: the fold empties then.
    await page.evaluate(async () => {
        const details = document.querySelector('#screen details');
        for (let waited = 0; details.childElementCount !== 1 && waited < 5000; waited += 20)
            await new Promise((resolve) => setTimeout(resolve, 20));
    });
    expectEqual(await page.evaluate(() => document.querySelector('#screen details').childElementCount), 1,
                'the elements of the closed listing');
    await page.evaluate(() => {
        const details = document.querySelector('#screen details');
        details.open = true;
        setTimeout(() => (details.open = false), 20);
        setTimeout(() => (details.open = true), 200);
    });
    await listingLaidOut(page);
    expectEqual(await screenText(page), consoleOutput(input).replace(/\n$/, ''), 'the screen, opened again');
    await closePage(page);
});

await check('a short listing is shown, and folds away leaving its result block', async () => {
    const page = await openPage({ exact: false });
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    expect(await page.evaluate(() => document.querySelector('#screen details').open), 'the listing is folded');
    await page.click('#screen summary');
    expect(!await page.evaluate(() => document.querySelector('#screen details').open), 'the listing is not folded');
    expect(await resultShown(page), 'the result block is folded away too');
    await closePage(page);
});

await check('the exact part by default; its switch turns it off and starts again', async () => {
    const exactOut = transcript('exact/fractions_2x2.out');
    const exactPart = exactOut.slice(exactOut.indexOf(TEXTS.EXACT_TITLE), exactOut.lastIndexOf(TEXTS.BANNER_TITLE));
    const page = await openPage();
    expect(await page.evaluate(() => document.getElementById('exact').checked), 'the switch is off');
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    expect((await screenText(page)).includes(exactPart), 'no exact part');
    await page.click('#exact');
    expect(await state(page) === 'waiting' && await echoText(page) === '', 'no new start');
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('dialogue/walkthrough_2x2.out'), 'the screen without it');
    // Switched on again in the middle of a cycle, a line half typed: it goes.
    await page.click('#restart');
    await typeLine(page, '2');
    await page.insertText('5 6');
    await page.click('#exact');
    expectEqual(await page.evaluate(() => document.getElementById('line').value), '', 'the half-typed line');
    expect(await state(page) === 'waiting' && await echoText(page) === '', 'no new start');
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), exactOut, 'the screen with it again');
    await closePage(page);
});

await check('the fraction part: its switch, off by default, starts again; its steps in a fold of their own, ' +
            'its inverse outside with its copy buttons, said as fractions read', async () => {
    const page = await openPage();
    expect(!await page.evaluate(() => document.getElementById('fractions').checked), 'the switch is on');
    // Switched on in the middle of a cycle, a line half typed: it goes.
    await typeLine(page, '2');
    await page.insertText('5 6');
    await page.click('#fractions');
    expectEqual(await page.evaluate(() => document.getElementById('line').value), '', 'the half-typed line');
    expect(await state(page) === 'waiting' && await echoText(page) === '', 'no new start');
    await page.evaluate(() => document.getElementById('line').focus());
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    const said = await page.evaluate(() => document.getElementById('spoken').textContent);
    expect(said.includes('精确逆矩阵：-2，1；2 分之 3，负 2 分之 1 行列式： -2') &&
           said.includes('分数步骤的逆矩阵：-2，1；2 分之 3，负 2 分之 1 行列式 = 1 × -2 = -2') && !said.includes('步骤：'),
           `the live region says: ${said}`);
    // Each fold closed: the blocks and the fraction part's inverse stay.
    const folds = () => page.evaluate(() => [...document.querySelectorAll('#screen details')].map((fold) =>
        `${fold.querySelector('summary').textContent.replace(/，.*/, '')} ${fold.open}`));
    expectEqual((await folds()).join('; '), '消元过程：共 2 步 true; 分数步骤：共 4 步 true', 'the folds');
    await page.evaluate(() => document.querySelectorAll('#screen summary').forEach((summary) => summary.click()));
    expectEqual((await folds()).join('; '), '消元过程：共 2 步 false; 分数步骤：共 4 步 false', 'the folds closed');
    const shown = await screenText(page);
    expect(shown.includes(`${TEXTS.FRACTIONS_TITLE}\n${TEXTS.EXACT_INVERSE}\n  -2     1\n 3/2  -1/2\n`) &&
           !shown.includes(TEXTS.STEP_OPEN), `the fraction part, folded: ${shown}`);
    const names = await page.evaluate(() => [...document.querySelectorAll('#screen .copy')].map((bar) =>
        `${bar.getAttribute('aria-label')}: ${[...bar.querySelectorAll('button')].map((b) => b.textContent).join(', ')}`));
    expectEqual(names.join('\n'), '求逆结果: 复制, 复制 LaTeX\n精确逆矩阵: 复制, 复制 LaTeX\n分数步骤的逆矩阵: 复制, 复制 LaTeX',
                'the buttons');
    await putOnClipboard(page, 'nothing yet');
    await page.evaluate(() => document.querySelectorAll('#screen .copy')[2].querySelector('button')
        .setAttribute('data-test', 'click'));
    await page.click('[data-test=click]');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expectEqual(await readClipboard(page), '-2\t1\n1.5\t-0.5\n', 'the clipboard');
    // Opened again, the screen is the console's.
    await page.evaluate(() => document.getElementById('line').focus());
    await typeLine(page, '0');
    await openFolds(page);
    expectEqual(await screenText(page), consoleOutput('2\n1 2\n3 4\n0\n', ['-ef']), 'the screen with both');
    // Switched off: as before.
    await page.click('#restart');
    await page.click('#fractions');
    expect(await state(page) === 'waiting', 'no new start');
    await page.evaluate(() => document.getElementById('line').focus());
    for (const text of ['2', '1 2', '3 4', '0'])
        await typeLine(page, text);
    expectEqual(await screenText(page), transcript('exact/fractions_2x2.out'), 'the screen without it');
    await closePage(page);
});

await check('long fraction steps are folded as they are written; opened, they are the console\'s to the byte', async () => {
    const page = await openPage({ exact: false, fractions: true });
    const input = matrixInput(18); // fraction steps of about 340,000 characters, the listing's 190,000
    await paste(page, input);
    const folds = await page.evaluate(() => [...document.querySelectorAll('#screen details')].map((fold) => fold.open));
    expectEqual(folds.join(), 'true,false', 'the folds open');
    await openFolds(page);
    expectEqual(await screenText(page), consoleOutput(input, ['-f', '-u']).replace(/\n$/, ''), 'the screen');
    await closePage(page);
});

await check('the copy buttons: the result and the exact inverse, tab-separated and in LaTeX', async () => {
    const page = await openPage();
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    const names = await page.evaluate(() => [...document.querySelectorAll('#screen .copy')].map((bar) =>
        `${bar.getAttribute('aria-label')}: ${[...bar.querySelectorAll('button')].map((b) => b.textContent).join(', ')}`));
    expectEqual(names.join('\n'), '求逆结果: 复制, 复制 LaTeX\n精确逆矩阵: 复制, 复制 LaTeX', 'the buttons');
    const copies = [
        ['-2\t1\n1.5\t-0.5\n', '\\begin{bmatrix}\n-2 & 1 \\\\\n1.5 & -0.5\n\\end{bmatrix}\n'],
        ['-2\t1\n1.5\t-0.5\n', '\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n'],
    ];
    for (const [bar, [tabs, latex]] of copies.entries()) {
        for (const [button, expected] of [[1, tabs], [2, latex]]) {
            await putOnClipboard(page, 'nothing yet');
            await page.evaluate(([b, n]) => document.querySelectorAll('#screen .copy')[b]
                .querySelectorAll('button')[n].setAttribute('data-test', 'click'), [bar, button - 1]);
            await page.click('[data-test=click]');
            await page.evaluate(() => document.querySelector('[data-test=click]').removeAttribute('data-test'));
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
            expectEqual(await readClipboard(page), expected, `the clipboard after button ${button} of block ${bar + 1}`);
        }
    }
    expect(await page.evaluate(() => document.getElementById('spoken').textContent) === '已复制', 'nothing said');
    await closePage(page);
});

await check('after a click on a copy button or on a fold, the next key goes to the input line', async () => {
    const page = await openPage();
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    for (const [control, selector] of [['复制', '#screen .copy button'], ['复制 LaTeX', '#screen .copy button + button'],
                                       ['the fold', '#screen summary']]) {
        await page.click(selector);
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
        await page.insertText('3');
        expectEqual(await page.evaluate(() => document.getElementById('line').value), '3', `the line after ${control}`);
        await page.evaluate(() => (document.getElementById('line').value = ''));
    }
    await closePage(page);
});

// ---- Columns whatever the font, and on paper ----

// A 3 x 3 whose fraction steps hold rounded values in some rows and not in
// others: the program counts ≈ one column wide, a CJK font draws it two.
const ROUNDED_STEPS = ['3', '123456789012/7 1 2', '3 4 5', '6 7 9'];

// The x of the bar between the halves of each row of the fraction steps,
// step by step, in CSS pixels; and the fold's text. (Its blocks out of
// view are laid out for it: WebKit gives no place in a block it skips.)
const bars = (page) => page.evaluate(([stepOpen, stepClose]) => {
    const fold = [...document.querySelectorAll('#screen details')].at(-1);
    fold.querySelectorAll('.full').forEach((block) => (block.style.contentVisibility = 'visible'));
    const walker = document.createTreeWalker(fold.querySelector('div'), NodeFilter.SHOW_TEXT);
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
    const steps = [];
    let at = 0;
    for (const line of text.split('\n')) {
        if (line.startsWith(stepOpen) && line.endsWith(stepClose))
            steps.push([]);
        else if (line.includes('  |  '))
            steps.at(-1).push(Math.round(x(at + line.indexOf('  |  ') + 2) * 100) / 100);
        at += line.length + 1;
    }
    return { steps, text };
}, [TEXTS.STEP_OPEN, TEXTS.STEP_CLOSE]);

for (const width of [390, 1280]) {
    await check(`fraction steps with rounded values at ${width} pixels: every row's bar in step` +
                `${width < 600 ? '' : ', the text the program\'s to copy and to find'}`, async () => {
        const page = await openPage({ width, mobile: width < 600, exact: false, fractions: true });
        for (const text of ROUNDED_STEPS)
            await typeLine(page, text);
        const { steps, text } = await bars(page);
        expect(text.includes('≈') && text.includes('×'), `no rounded value or product in the steps: ${text}`);
        const spread = steps.map((xs) => Math.max(...xs) - Math.min(...xs));
        figures[`bars of the fraction steps at ${width} pixels (x of each row, step by step)`] =
            steps.map((xs) => xs.join(' ')).join('; ');
        expect(spread.every((d) => d <= 1), `the bars stand ${spread.map((d) => d.toFixed(2)).join(', ')} px apart`);
        if (width < 600) {
            await closePage(page);
            return;
        }
        // Selected, the fold's text is the program's, spans and all; and the
        // browser's find finds text across a ≈ or a ×.
        const found = await page.evaluate((wanted) => {
            document.activeElement.blur(); // Firefox finds from the input line's caret
            const body = [...document.querySelectorAll('#screen details')].at(-1).querySelector('div');
            const selection = getSelection();
            selection.removeAllRanges();
            const range = document.createRange();
            range.selectNodeContents(body);
            selection.addRange(range);
            const selected = selection.toString();
            selection.removeAllRanges();
            return { selected, found: wanted.map((w) => window.find(w, true, false, true)) };
        }, [' r3 - (≈1.75)r2', '≈0.25  |  -7/', ' r1 × (7/']);
        // (A selection's text leaves out the line end of the block's last, blank line.)
        expectEqual(found.selected.replace(/\n+$/, ''), text.replace(/\n+$/, ''), 'the selected text');
        expectEqual(found.found.join(), 'true,true,true', 'what the browser\'s find finds');
        await closePage(page);
    });
}

// Waits for two frames of the page.
const nextFrames = (page) => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve)))));

// The contrast of two colours, as WCAG counts it.
function contrast(one, other) {
    const luminance = (rgb) => rgb.map((c) => c / 255).map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
    return (light + 0.05) / (dark + 0.05);
}

// The page as printed: the colour of each text shown (its opacity laid on
// white paper), the ground, the folds, each fold's blocks, and what is
// shown of the controls.
const printedPage = (page) => page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0;
    const rgb = (colour) => colour.match(/[\d.]+/g).map(Number);
    const colours = new Set();
    for (const element of document.querySelectorAll('body *')) {
        if (!shown(element) || ![...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.data.trim()))
            continue;
        let opacity = 1;
        for (let e = element; e; e = e.parentElement)
            opacity *= Number(getComputedStyle(e).opacity);
        const [r, g, b, a = 1] = rgb(getComputedStyle(element).color);
        colours.add(JSON.stringify([r, g, b].map((c) => Math.round(255 + (c - 255) * a * opacity))));
    }
    const folds = [...document.querySelectorAll('#screen details')].map((details) => {
        const summary = details.querySelector('summary').textContent;
        const blocks = [...details.querySelectorAll(':scope > div > div')].filter((b) => b.textContent);
        return {
            open: details.open,
            whole: details.textContent.length === summary.length + Number(/([\d,]+) 个字符/.exec(summary)[1].replaceAll(',', '')),
            blocks: blocks.map((block) => [block.textContent.split('\n')[0], getComputedStyle(block).breakInside]),
        };
    });
    return {
        colours: [...colours].map((c) => JSON.parse(c)),
        ground: [document.documentElement, document.body].map((e) => getComputedStyle(e).backgroundColor),
        folds,
        controls: ['#line', '#switches', '#screen .copy', '#restart'].map((s) => [...document.querySelectorAll(s)].some(shown)),
    };
});

const PRINTED = 'printed: dark text on white, every fold open and whole, a step never cut, no controls';
if (!engine.emulatesMedia)
    leaveOut(PRINTED, 'its driver emulates no print media');
else await check(PRINTED, async () => {
    const page = await openPage({ fractions: true });
    for (const text of ['x', ...ROUNDED_STEPS, '0']) // a message, the echo, the program's text, the end note
        await typeLine(page, text);
    // Both folds closed, as a student may leave them: closed, they hold no text.
    await page.evaluate(async () => {
        const folds = document.querySelectorAll('#screen details');
        folds.forEach((details) => (details.open = false));
        while ([...folds].some((details) => details.childElementCount > 1))
            await new Promise((resolve) => setTimeout(resolve, 20));
    });
    await page.emulateMedia('print');
    await nextFrames(page); // a media query's change is told with the next frame
    const printed = await printedPage(page);
    const contrasts = printed.colours.map((c) => contrast(c, [255, 255, 255]));
    const least = Math.min(...contrasts);
    figures['printed: each colour of text, its contrast with white'] =
        printed.colours.map((c, i) => `rgb(${c.join(', ')}) ${contrasts[i].toFixed(2)}:1`).join('; ');
    expect(least >= 7, `text of contrast ${least.toFixed(2)}:1 on paper: ${JSON.stringify(printed.colours)}`);
    expect(printed.ground.every((g) => ['rgb(255, 255, 255)', 'rgba(0, 0, 0, 0)'].includes(g)), `the ground: ${printed.ground}`);
    expectEqual(printed.folds.map((f) => `${f.open} ${f.whole}`).join(', '), 'true true, true true', 'the folds');
    for (const { blocks } of printed.folds) {
        expect(blocks.every(([first, avoid]) => first.startsWith(TEXTS.STEP_OPEN) && avoid === 'avoid'),
               `a step not in a block of its own that a page break avoids: ${JSON.stringify(blocks)}`);
    }
    expectEqual(printed.controls.join(), 'false,false,false,false', 'the input line, switches, copy bars, restart shown');
    // Back on the screen, the folds are as they were.
    await page.emulateMedia('screen');
    await nextFrames(page);
    const folds = await page.evaluate(() => [...document.querySelectorAll('#screen details')].map((d) => d.open));
    expectEqual(folds.join(), 'false,false', 'the folds after the print');
    await closePage(page);
});

// ---- A phone, and two widths ----

for (const width of [390, 1280]) {
    await check(`a pasted 10 x 10 at ${width} pixels${width < 600 ? ' (a phone)' : ''}: the input line in view, ` +
                'the listing scrolls sideways inside the console, never the page', async () => {
        const page = await openPage({ width, mobile: width < 600, exact: false });
        await paste(page, matrixInput(10));
        const view = await page.evaluate(() => {
            const line = document.getElementById('line').getBoundingClientRect();
            const screen = document.getElementById('screen');
            const visual = window.visualViewport;
            return {
                line: [line.left, line.top, line.right, line.bottom],
                visual: [visual.offsetLeft, visual.offsetTop, visual.offsetLeft + visual.width, visual.offsetTop + visual.height],
                pageWidth: document.documentElement.scrollWidth, innerWidth,
                screenScrolls: screen.scrollWidth > screen.clientWidth,
            };
        });
        const [left, top, right, bottom] = view.line;
        const [vLeft, vTop, vRight, vBottom] = view.visual;
        expect(left >= vLeft && top >= vTop && right <= vRight && bottom <= vBottom,
               `the input line is not in the visual viewport: ${JSON.stringify(view)}`);
        expect(view.pageWidth <= view.innerWidth, `the page is wider than the window: ${JSON.stringify(view)}`);
        expect(view.screenScrolls, 'the console does not scroll sideways');
        fs.mkdirSync(screenshotDir, { recursive: true });
        await page.screenshot(path.join(screenshotDir, `paste-10x10-${width}-${engine.name}.png`));
        await closePage(page);
    });
}

// The brightest channel of the pixels of a strip of the window (CSS pixels).
async function brightest(page, [left, top, right, bottom]) {
    const file = path.join(screenshotDir, `scrollbars-${engine.name}.png`);
    await page.screenshot(file);
    const png = readPng(fs.readFileSync(file));
    const scale = png.width / await page.evaluate(() => innerWidth);
    let most = 0;
    for (let y = Math.ceil(top * scale); y < Math.floor(bottom * scale); ++y)
        for (let x = Math.ceil(left * scale); x < Math.floor(right * scale); ++x)
            most = Math.max(most, ...png.pixel(x, y));
    return most;
}

await check('the scrollbars suit the dark page and take room of their own, below the input line', async () => {
    const page = await openPage({ exact: false });
    await paste(page, matrixInput(10));
    await paste(page, matrixInput(10));
    const strips = await page.evaluate(() => {
        const screen = document.getElementById('screen');
        const box = screen.getBoundingClientRect();
        const line = document.getElementById('line').getBoundingClientRect();
        const under = box.top + screen.clientTop + screen.clientHeight; // where the screen's scrollbar begins
        return {
            sideways: [box.left, under, box.right, box.top + screen.offsetHeight], // the screen's scrollbar
            down: [document.documentElement.clientWidth, 0, innerWidth, innerHeight], // the page's
            lineBottom: line.bottom, under,
        };
    });
    const [, top, , bottom] = strips.sideways;
    expect(bottom - top >= 4 && strips.down[2] - strips.down[0] >= 4, `no room for the scrollbars: ${JSON.stringify(strips)}`);
    expect(strips.lineBottom <= strips.under + 0.5, `the scrollbar is over the input line: ${JSON.stringify(strips)}`);
    for (const [which, strip] of [['the console\'s', strips.sideways], ['the page\'s', strips.down]]) {
        const most = await brightest(page, strip);
        expect(most < 0x80, `${which} scrollbar is light: a channel of ${most}`);
    }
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

for (const width of [390, 1280]) {
    await check(`a 3 x 3 session at ${width} pixels: the banner's asterisks in step; screenshot`, async () => {
        const page = await openPage({ width, mobile: width < 600 });
        const [first, second] = await bannerEdges(page);
        expect(Math.abs(first[0] - second[0]) < 0.5 && Math.abs(first[1] - second[1]) < 0.5,
               `the banner lines' asterisks stand at ${first} and ${second}`);
        for (const text of ['3', '2 1 1', '1 3 2', '1 0 0'])
            await typeLine(page, text);
        fs.mkdirSync(screenshotDir, { recursive: true });
        await page.screenshot(path.join(screenshotDir, `session-${width}-${engine.name}.png`), true);
        await closePage(page);
    });
}

for (const width of [390, 1280]) {
    await check(`opened as a file at ${width} pixels, the page says in Chinese, whole, that it needs a web server`,
                async () => {
        const page = await engine.newPage({ width, height: 844 });
        await page.goto(`file://${path.join(webDir, 'index.html')}`);
        if (await state(page) !== 'failed') {
            // Firefox lets a page opened as a file load its module.
            expect((await screenText(page)).startsWith(' *********'), 'the page neither runs nor says why');
            await page.close();
            return;
        }
        const note = await page.evaluate(() => {
            const shown = document.getElementById('failure');
            const box = shown.getBoundingClientRect();
            return { text: shown.innerText, right: box.right, width: innerWidth, page: document.documentElement.scrollWidth };
        });
        expect(note.text.includes('python3 -m http.server') && !/[A-Z][a-z]+Error|failed|denied/i.test(note.text),
               `the note: ${note.text}`);
        expect(note.right <= note.width && note.page <= note.width, `the note does not fit: ${JSON.stringify(note)}`);
        const said = await page.evaluate(() =>
            [document.getElementById('spoken').textContent, document.getElementById('failure-file').textContent]);
        expectEqual(said[0], said[1], 'the live region');
        await page.screenshot(path.join(screenshotDir, `file-note-${width}-${engine.name}.png`), true);
        await page.close();
    });
}

// ---- Accessibility ----

await check('the input\'s label, the live region, one h1, and axe-core: no violation of moderate impact or more', async () => {
    const page = await openPage();
    const label = await page.evaluate(() => [...document.getElementById('line').labels].map((l) => l.textContent).join());
    expect(label.length > 0, 'the input line has no label');
    for (const text of ['2', '1 2', '3 4'])
        await typeLine(page, text);
    const said = await page.evaluate(() => document.getElementById('spoken').textContent);
    expect(said.startsWith('求逆结果：-2，1；1.5，-0.5') && said.includes('精确逆矩阵') &&
           said.endsWith('请输入矩阵维数(输入0退出)：') && !said.includes('步'), `the live region says: ${said}`);
    await page.evaluateScript(axeSource);
    const found = await page.evaluate(async () => {
        const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
        return violations.filter((v) => ['moderate', 'serious', 'critical'].includes(v.impact))
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((node) => node.target).join(' ')}`);
    });
    expectEqual(found.join('\n'), '', 'axe-core\'s violations');
    expectEqual(await page.evaluate(() => document.querySelectorAll('h1').length), 1, 'the headings of rank 1');
    await closePage(page);
});

// ---- What one load takes ----

await check('the page loads only its own files', async () => {
    server.served.length = 0;
    const page = await openPage();
    const names = [...new Set(server.served.map(([name]) => name))].sort(); // the page's modules and the worker's
    expectEqual(names.join(' '), ['/clipboard.js', '/columns.js', '/copy.js', '/folds.js', '/index.html', '/input_line.js',
                                  '/matinv.wasm', '/page.css', '/page.js', '/parts.js', '/program_run.js', '/protocol.js',
                                  '/runner.js', '/spoken.js', '/start.js', '/texts.js', '/wasi.js', '/worker.js'].join(' '),
                'the files loaded');
    figures['page weight'] = `${server.served.reduce((sum, [, bytes]) => sum + bytes, 0)} bytes (${
        server.served.map(([name, bytes]) => `${name.slice(1)} ${bytes}`).join(', ')})`;
    figures['time to the first prompt'] = `${page.firstPrompt} ms`;
    await closePage(page);
});

await engine.close();
await server.close();
for (const [what, value] of Object.entries(figures))
    console.log(`${what}: ${value}`);
console.log(`${engine.name}: ${passed} passed, ${failed} failed, ${leftOut} skipped`);
process.exit(failed === 0 ? 0 : 1);
