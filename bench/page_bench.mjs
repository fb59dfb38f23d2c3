// The page's benchmark, in Debian's Chromium (a script, not a test: nothing
// is judged). Prints the time from an Enter to the frame that shows the next
// prompt (the Enter of a 3 x 3's last row, the one that lists its steps) at
// the 1st, 10th and 40th 3 x 3 of a session, and after one and after three
// pasted 100 x 100 matrices in its history; for each pasted matrix, the time
// from the paste to its next prompt, the longest task of the page's thread
// meanwhile (a PerformanceObserver for long tasks: those over 50 ms; 0 when
// none) and the most processor time a task of that thread took (from a
// trace), the characters listed and the memory the tab holds after it. For
// the first pasted matrix, its listing is opened and closed again: the
// time until it is laid out, and the Enter and the memory before it is
// opened, while it is open, and once it is closed again (the memory after a
// garbage collection of the page's thread).
//
// Usage: node bench/page_bench.mjs build-wasm/web [RUNS] [N...]
// RUNS sessions (default 3); N the dimensions pasted (default 100). Needs
// playwright-core and Chromium, as the browser test does (tests/web).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

import { matrixInput } from '../tests/web/matrix_input.mjs';
import { serve } from '../tests/web/serve.mjs';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');

const [webDir, runsArg, ...sizeArgs] = process.argv.slice(2);
const runs = Number(runsArg ?? 3);
const sizes = sizeArgs.length > 0 ? sizeArgs.map(Number) : [100];

// Watches, in the page, for the next time the program waits or ends after
// `act` (run in Node): gives the milliseconds from the keydown or paste
// event to the frame after it, and the longest task meanwhile.
async function timed(page, act) {
    await page.evaluate(() => {
        const main = document.querySelector('main');
        const line = document.getElementById('line');
        window.bench = { longest: 0 };
        const observer = new PerformanceObserver((list) => {
            for (const task of list.getEntries())
                window.bench.longest = Math.max(window.bench.longest, task.duration);
        });
        observer.observe({ type: 'longtask' });
        const started = () => (window.bench.start ??= performance.now());
        line.addEventListener('keydown', started, { capture: true, once: true });
        line.addEventListener('paste', started, { capture: true, once: true });
        window.bench.done = new Promise((resolve) => {
            const watcher = new MutationObserver(() => {
                if (['waiting', 'ended'].includes(main.dataset.state)) {
                    watcher.disconnect();
                    requestAnimationFrame(() => setTimeout(() => {
                        observer.disconnect();
                        resolve();
                    }));
                }
            });
            watcher.observe(main, { attributes: true });
        });
    });
    await act();
    return page.evaluate(async () => {
        await window.bench.done;
        return { ms: performance.now() - window.bench.start, longest: window.bench.longest };
    });
}

async function typeLine(page, text) {
    await page.keyboard.insertText(text);
    return timed(page, () => page.keyboard.press('Enter'));
}

// Pastes `text` and times it as `timed` does; adds, from a trace of the
// page's thread, the longest processor time any one task of it took: on a
// machine shared with other work a task's wall time is longer.
async function paste(browser, page, text) {
    await page.evaluate((copied) => {
        const area = document.createElement('textarea');
        area.value = copied;
        document.body.append(area);
        area.select();
        document.execCommand('copy');
        area.remove();
        document.getElementById('line').focus();
    }, text);
    await browser.startTracing(page, { categories: ['disabled-by-default-devtools.timeline'] });
    const times = await timed(page, () => page.keyboard.press('Control+V'));
    const { traceEvents } = JSON.parse(await browser.stopTracing());
    const threads = new Set(traceEvents.filter((event) => event.name === 'thread_name' &&
                                                         event.args.name === 'CrRendererMain')
        .map((event) => `${event.pid} ${event.tid}`));
    const tasks = traceEvents.filter((event) => event.name === 'RunTask' && event.ph === 'X' &&
                                                threads.has(`${event.pid} ${event.tid}`));
    return { ...times, processor: Math.max(0, ...tasks.map((task) => (task.tdur ?? 0) / 1000)) };
}

// Marks the page's last listing for openListing and closeListing, and gives
// its summary.
const markListing = (page) => page.evaluate(() => {
    const fold = [...document.querySelectorAll('#screen details')].at(-1);
    fold.dataset.bench = 'listing';
    return fold.querySelector('summary').textContent;
});

// Opens the marked listing, and gives the seconds until all the characters
// its summary counts are laid out and the longest task meanwhile.
async function openListing(page) {
    await page.evaluate(() => {
        window.bench = { longest: 0 };
        window.bench.observer = new PerformanceObserver((list) => {
            for (const task of list.getEntries())
                window.bench.longest = Math.max(window.bench.longest, task.duration);
        });
        window.bench.observer.observe({ type: 'longtask' });
        window.bench.start = performance.now();
    });
    await page.click('[data-bench=listing] summary');
    return page.evaluate(async () => {
        const details = document.querySelector('[data-bench=listing]');
        const summary = details.querySelector('summary').textContent;
        const characters = Number(/([\d,]+) 个字符/.exec(summary)[1].replaceAll(',', ''));
        while (details.textContent.length < summary.length + characters)
            await new Promise((resolve) => setTimeout(resolve, 1000));
        window.bench.observer.disconnect();
        return { s: (performance.now() - window.bench.start) / 1000, longest: window.bench.longest };
    });
}

async function closeListing(page) {
    await page.click('[data-bench=listing] summary');
    await page.evaluate(() => document.getElementById('line').focus());
}

// The time of the Enter of a 3 x 3's last row; of `count` 3 x 3 in a row,
// the median, which a machine busy with other work moves less.
async function threeByThree(page, count = 1) {
    const times = [];
    for (let i = 0; i < count; ++i) {
        for (const text of ['3', '2 1 1', '1 3 2'])
            await typeLine(page, text);
        times.push((await typeLine(page, '1 0 0')).ms);
    }
    times.sort((a, b) => a - b);
    return `${times[count >> 1].toFixed(0)} ms`;
}

// The resident memory of the renderer processes, the page's and its
// worker's, in MB: what the tab holds.
async function rendererMemory(browser) {
    const client = await browser.newBrowserCDPSession();
    const { processInfo } = await client.send('SystemInfo.getProcessInfo');
    let kilobytes = 0;
    for (const { type, id } of processInfo) {
        if (type === 'renderer')
            kilobytes += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${id}/status`, 'utf8'))[1]);
    }
    return `${(kilobytes / 1024).toFixed(0)} MB`;
}

const server = await serve(path.resolve(webDir));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
const rows = {};
const add = (what, value) => (rows[what] ??= []).push(value);

for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => document.querySelector('main').dataset.state === 'waiting');
    add('the tab\'s memory at the first prompt', await rendererMemory(browser));
    for (let cycle = 1; cycle <= 40; ++cycle) {
        const ms = await threeByThree(page);
        if ([1, 10, 40].includes(cycle))
            add(`3 x 3 number ${cycle}: Enter to prompt`, ms);
    }
    for (const n of sizes) {
        for (let pasted = 1; pasted <= 3; ++pasted) {
            const { ms, longest, processor } = await paste(browser, page, matrixInput(n));
            add(`${n} x ${n} pasted (${pasted} in the history): paste to prompt`, `${ms.toFixed(0)} ms`);
            add(`${n} x ${n} pasted (${pasted} in the history): longest task (the most processor time of a task)`,
                `${longest.toFixed(0)} ms (${processor.toFixed(0)} ms)`);
            if (pasted === 1) {
                add(`${n} x ${n} pasted: the listing`, await markListing(page));
                add(`${n} x ${n} pasted: the tab's memory after it`, await rendererMemory(browser));
                add(`3 x 3 after a ${n} x ${n}, its listing never opened: Enter to prompt (median of 5)`,
                    await threeByThree(page, 5));
                const { s, longest } = await openListing(page);
                add(`${n} x ${n}'s listing opened: until laid out (longest task)`,
                    `${s.toFixed(1)} s (${longest.toFixed(0)} ms)`);
                add(`${n} x ${n}'s listing open: the tab's memory`, await rendererMemory(browser));
                add(`3 x 3 after a ${n} x ${n}, its listing open: Enter to prompt (median of 5)`,
                    await threeByThree(page, 5));
                await closeListing(page);
                add(`3 x 3 after a ${n} x ${n}, its listing opened and closed: Enter to prompt (median of 5)`,
                    await threeByThree(page, 5));
                await (await page.context().newCDPSession(page)).send('HeapProfiler.collectGarbage');
                add(`${n} x ${n}'s listing closed: the tab's memory (after a garbage collection)`,
                    await rendererMemory(browser));
            }
            if (pasted === 3)
                add(`3 x 3 after 3 x ${n} x ${n} in the history: Enter to prompt`, await threeByThree(page));
        }
    }
    await context.close();
}
await browser.close();
await server.close();
console.log(`The page in Chromium, ${runs} sessions:`);
for (const [what, values] of Object.entries(rows))
    console.log(`${what}: ${values.join(', ')}`);
