// The three browser engines the page test drives, behind one small
// interface, each as Debian installs it:
//   chromium  /usr/bin/chromium, through playwright-core (DevTools protocol)
//   firefox   /usr/bin/firefox-esr, headless, over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser (webkit2gtk-driver), over classic
//             WebDriver from WebKitWebDriver, in a full-screen window on an
//             Xvfb screen of the page's size (xvfb-run): MiniBrowser has no
//             headless mode, and a window of its own is never narrower than
//             447 pixels.
//
// launch(name) gives { name, emulatesMedia, newPage(options), close() }, or
// a string that says why the engine cannot run here; emulatesMedia says
// whether its pages have emulateMedia. newPage({ width, height, mobile })
// opens a page of that viewport (mobile: Chromium's phone emulation, where
// the engine has one) and gives:
//   goto(url)            loads url and waits for its load event
//   evaluate(fn, arg)    runs fn(arg) in the page, awaits it, gives its value
//                        (passed through JSON)
//   evaluateScript(text) runs a script's text in the page, for what it does
//   insertText(text)     types text into the focused element
//   press(key)           'Enter', 'Tab', or a letter with Control: 'Control+D'
//   click(selector)      a real click of the mouse on the element's middle
//   screenshot(path, whole)
//                        a PNG of what the window shows, or of the whole page
//                        (webkit: of what the window shows)
//   emulateMedia(media)  'print' or 'screen': the media type CSS and
//                        matchMedia see (chromium: DevTools' emulation;
//                        firefox: its print simulation, the browsing
//                        context's mediumOverride, set with system access;
//                        webkit has none)
//   problems             errors the page reported (for webkit, those after
//                        goto: classic WebDriver has no log)
//   close()
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import WebSocket from 'ws';

const ENGINES = ['chromium', 'firefox', 'webkit'];

const CHROMIUM = '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
// WebKitGTK keeps MiniBrowser in its library folder, which is named for the
// machine.
const MINIBROWSER = fs.readdirSync('/usr/lib').map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`)
    .find((file) => fs.existsSync(file)) ?? '/usr/lib/MACHINE/webkit2gtk-4.1/MiniBrowser';
const XVFB_RUN = '/usr/bin/xvfb-run';

export async function launch(name) {
    switch (name) {
    case 'chromium':
        return launchChromium();
    case 'firefox':
        return launchFirefox();
    case 'webkit':
        return launchWebKit();
    }
    throw new Error(`no engine ${name}: ${ENGINES.join(', ')}`);
}

// The function's source with its argument, run in the page, its value
// passed back as JSON: the one form every protocol can carry.
const call = (fn, arg) => `(async () => JSON.stringify(await (${fn})(${JSON.stringify(arg)}) ?? null))()`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- Chromium ----

async function launchChromium() {
    if (!fs.existsSync(CHROMIUM))
        return `${CHROMIUM} is missing: apt-get install chromium`;
    let chromium;
    try {
        ({ chromium } = await import('playwright-core'));
    } catch {
        return 'playwright-core is not installed: run npm ci in tests/web';
    }
    // Started as this machine needs it: no sandbox as root, nothing of its
    // own on the network; with the scrollbars a student sees, which
    // playwright hides by default.
    const browser = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        ignoreDefaultArgs: ['--hide-scrollbars'],
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
    return {
        name: 'chromium',
        emulatesMedia: true,
        async newPage({ width, height, mobile = false }) {
            const context = await browser.newContext({
                viewport: { width, height },
                ...(mobile ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}),
            });
            const page = await context.newPage();
            const problems = [];
            page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
            page.on('pageerror', (error) => problems.push(error.message));
            page.on('dialog', (dialog) => {
                problems.push(`dialog: ${dialog.message()}`);
                dialog.dismiss();
            });
            return {
                problems,
                async goto(url) {
                    const origin = new URL(url).origin;
                    if (url.startsWith('http'))
                        await context.grantPermissions(['clipboard-write'], { origin });
                    page.on('request', (request) => request.url().startsWith(origin) ||
                                                    problems.push(`request to ${request.url()}`));
                    await page.goto(url);
                },
                evaluate: async (fn, arg) => JSON.parse(await page.evaluate(call(fn, arg))),
                evaluateScript: (text) => page.evaluate(text),
                insertText: (text) => page.keyboard.insertText(text),
                press: (key) => page.keyboard.press(key),
                click: (selector) => page.click(selector),
                screenshot: (file, whole) => page.screenshot({ path: file, fullPage: whole }),
                emulateMedia: (media) => page.emulateMedia({ media }),
                close: () => context.close(),
            };
        },
        close: () => browser.close(),
    };
}

// ---- WebDriver's keys and actions, for Firefox and WebKit ----

const KEYS = { Enter: '\uE007', Tab: '\uE004', Control: '\uE009' };

// The key actions of `key`: 'Enter', or a key held with Control.
function keyActions(key) {
    const [modifier, base] = key.includes('+') ? key.split('+') : [null, key];
    const value = KEYS[base] ?? base.toLowerCase();
    const actions = [{ type: 'keyDown', value }, { type: 'keyUp', value }];
    if (!modifier)
        return actions;
    return [{ type: 'keyDown', value: KEYS[modifier] }, ...actions, { type: 'keyUp', value: KEYS[modifier] }];
}

const typing = (text) => [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);

// A click of the mouse on the middle of `element` (a protocol's reference).
const clickActions = (origin) => [{
    type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
    actions: [{ type: 'pointerMove', x: 0, y: 0, origin }, { type: 'pointerDown', button: 0 },
              { type: 'pointerUp', button: 0 }],
}];

// Waits for a line of a child's standard error that matches `pattern`, and
// gives its match.
function waitForLine(child, pattern, what) {
    return new Promise((resolve, reject) => {
        let seen = '';
        const timer = setTimeout(() => reject(new Error(`${what} did not start:\n${seen}`)), 60000);
        child.stderr.on('data', (chunk) => {
            seen += chunk;
            const match = pattern.exec(seen);
            if (match) {
                clearTimeout(timer);
                resolve(match);
            }
        });
        child.on('exit', () => reject(new Error(`${what} ended:\n${seen}`)));
    });
}

// ---- Firefox, over WebDriver BiDi ----

// Preferences of the test's own profile: nothing of its own on the network.
const FIREFOX_PREFERENCES = {
    'browser.shell.checkDefaultBrowser': false,
    'app.update.disabledForTesting': true,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'network.captive-portal-service.enabled': false,
    'browser.safebrowsing.update.enabled': false,
    'extensions.update.enabled': false,
};

async function launchFirefox() {
    if (!fs.existsSync(FIREFOX))
        return `${FIREFOX} is missing: apt-get install firefox-esr`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'matinv-firefox-'));
    fs.writeFileSync(path.join(profile, 'user.js'), Object.entries(FIREFOX_PREFERENCES)
        .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
    // System access lets the test set what its DevTools' print simulation
    // sets, which WebDriver BiDi has no command for; the browser is the
    // test's own, listening on this machine only.
    const child = spawn(FIREFOX, ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0',
                                  '--remote-allow-system-access'], { stdio: ['ignore', 'ignore', 'pipe'] });
    process.on('exit', () => child.kill()); // however the test ends
    const [, address] = await waitForLine(child, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'Firefox');
    const socket = new WebSocket(`${address}/session`);
    await new Promise((resolve, reject) => {
        socket.on('open', resolve);
        socket.on('error', reject);
    });
    let nextId = 0;
    const waiting = new Map();
    const listeners = [];
    socket.on('message', (data) => {
        const message = JSON.parse(data);
        if (message.id === undefined) {
            listeners.forEach((listener) => listener(message));
        } else {
            const { resolve, reject } = waiting.get(message.id);
            waiting.delete(message.id);
            if (message.type === 'error')
                reject(new Error(`${message.error}: ${message.message}`));
            else
                resolve(message.result);
        }
    });
    const send = (method, params) => new Promise((resolve, reject) => {
        const id = ++nextId;
        waiting.set(id, { resolve, reject });
        socket.send(JSON.stringify({ id, method, params }));
    });
    await send('session.new', { capabilities: { alwaysMatch: { unhandledPromptBehavior: 'dismiss' } } });
    await send('session.subscribe', { events: ['log.entryAdded'] });

    return {
        name: 'firefox',
        emulatesMedia: true,
        async newPage({ width, height }) {
            const { context } = await send('browsingContext.create', { type: 'tab' });
            await send('browsingContext.setViewport', { context, viewport: { width, height } });
            const problems = [];
            listeners.push((message) => {
                const entry = message.params;
                if (message.method === 'log.entryAdded' && entry.level === 'error' && entry.source.context === context)
                    problems.push(entry.text);
            });
            const target = { context };
            const evaluateScript = async (expression) => {
                const result = await send('script.evaluate', { expression, target, awaitPromise: true });
                if (result.type === 'exception')
                    throw new Error(result.exceptionDetails.text);
                return result.result.value;
            };
            const perform = (actions) => send('input.performActions', { context, actions });
            return {
                problems,
                goto: (url) => send('browsingContext.navigate', { context, url, wait: 'complete' }),
                evaluate: async (fn, arg) => JSON.parse(await evaluateScript(call(fn, arg))),
                evaluateScript,
                insertText: (text) => perform([{ type: 'key', id: 'keyboard', actions: typing(text) }]),
                press: (key) => perform([{ type: 'key', id: 'keyboard', actions: keyActions(key) }]),
                async click(selector) {
                    const found = await send('script.evaluate', {
                        expression: `(() => { const element = document.querySelector(${JSON.stringify(selector)});
                                              element.scrollIntoView({ block: 'center' }); return element; })()`,
                        target, awaitPromise: false,
                    });
                    if (found.type === 'exception')
                        throw new Error(`no element ${selector}`);
                    await perform(clickActions({ type: 'element', element: { sharedId: found.result.sharedId } }));
                },
                async screenshot(file, whole) {
                    const origin = whole ? 'document' : 'viewport';
                    const { data } = await send('browsingContext.captureScreenshot', { context, origin });
                    fs.writeFileSync(file, Buffer.from(data, 'base64'));
                },
                async emulateMedia(media) {
                    const { contexts } = await send('browsingContext.getTree', { 'moz:scope': 'chrome', maxDepth: 0 });
                    const window = contexts.find((c) => c.url === 'chrome://browser/content/browser.xhtml');
                    const result = await send('script.evaluate', {
                        expression: `(() => {
                            const { NavigableManager } = ChromeUtils.importESModule(
                                'chrome://remote/content/shared/NavigableManager.sys.mjs');
                            NavigableManager.getBrowsingContextById(${JSON.stringify(context)}).top.mediumOverride =
                                ${JSON.stringify(media === 'screen' ? '' : media)};
                        })()`,
                        target: { context: window.context }, awaitPromise: false,
                    });
                    if (result.type === 'exception')
                        throw new Error(result.exceptionDetails.text);
                },
                close: () => send('browsingContext.close', { context }),
            };
        },
        async close() {
            await send('session.end', {}).catch(() => {});
            socket.close();
            child.kill();
            await new Promise((resolve) => child.exitCode !== null ? resolve() : child.on('exit', resolve));
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// ---- WebKit, over classic WebDriver ----

// One driver, Xvfb screen and session for each size of page: the window is
// full-screen, so the page is exactly the screen's size. A session has one
// window, so one page of each size at a time.
async function launchWebKit() {
    for (const [file, package_] of [[WEBKIT_DRIVER, 'webkit2gtk-driver'], [MINIBROWSER, 'webkit2gtk-driver'],
                                    [XVFB_RUN, 'xvfb']])
        if (!fs.existsSync(file))
            return `${file} is missing: apt-get install ${package_}`;
    const sessions = new Map(); // 'width x height' => session
    const started = [];
    // xvfb-run, Xvfb and the driver, each started in a process group of its
    // own, end with the test, however it ends.
    const stop = () => {
        for (const child of started.splice(0)) {
            try {
                process.kill(-child.pid);
            } catch {
                // already gone
            }
        }
    };
    process.on('exit', stop);

    async function startSession(width, height) {
        // The driver's port: a free one, asked of the system.
        const net = await import('node:net');
        const port = await new Promise((resolve) => {
            const probe = net.createServer().listen(0, '127.0.0.1', () => {
                const { port: free } = probe.address();
                probe.close(() => resolve(free));
            });
        });
        const child = spawn(XVFB_RUN, ['-a', '-s', `-screen 0 ${width}x${height}x24`, WEBKIT_DRIVER, `--port=${port}`],
                            { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
        started.push(child);
        const base = `http://127.0.0.1:${port}`;
        const request = async (method, url, body) => {
            const response = await fetch(`${base}${url}`, {
                method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
            });
            const { value } = await response.json();
            if (!response.ok)
                throw new Error(`${value.error}: ${value.message}`);
            return value;
        };
        let created;
        for (let tries = 0; !created; ++tries) {
            try {
                created = await request('POST', '/session', {
                    capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': {
                        binary: MINIBROWSER, args: ['--automation', '--full-screen'],
                    } } },
                });
            } catch (error) {
                if (tries === 100)
                    throw error;
                await sleep(200); // the driver is still starting
            }
        }
        const session = `/session/${created.sessionId}`;
        await request('POST', `${session}/timeouts`, { script: 600000 });
        // An expression's value, awaited.
        const evaluateExpression = (expression) => request('POST', `${session}/execute/async`, {
            script: `const done = arguments[0]; Promise.resolve().then(() => (${expression})).then(
                         (value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
            args: [],
        }).then((result) => {
            if ('error' in result)
                throw new Error(result.error);
            return result.value;
        });
        const evaluateScript = (script) => request('POST', `${session}/execute/sync`, { script, args: [] });
        // The window is made as large as the screen, less what its own
        // frame takes of it; it takes its size a moment later.
        let size;
        for (let tries = 0; ; ++tries) {
            size = await evaluateExpression('[innerWidth, innerHeight]');
            if (size[0] === width && size[1] === height)
                break;
            if (tries === 50)
                throw new Error(`MiniBrowser's page is ${size}, not ${width} x ${height}`);
            if (tries % 10 === 0) {
                const frame = await request('GET', `${session}/window/rect`);
                await request('POST', `${session}/window/rect`, {
                    x: 0, y: 0, width: frame.width + width - size[0], height: frame.height + height - size[1],
                });
            }
            await sleep(100);
        }
        return { request, session, evaluateExpression, evaluateScript };
    }

    return {
        name: 'webkit',
        emulatesMedia: false,
        async newPage({ width, height }) {
            const key = `${width}x${height}`;
            if (!sessions.has(key))
                sessions.set(key, await startSession(width, height));
            const { request, session, evaluateExpression, evaluateScript } = sessions.get(key);
            const problems = [];
            const element = async (using, value) =>
                Object.values(await request('POST', `${session}/element`, { using, value }))[0];
            const perform = async (actions) => {
                await request('POST', `${session}/actions`, { actions });
                await request('DELETE', `${session}/actions`);
            };
            return {
                problems,
                async goto(url) {
                    await request('POST', `${session}/url`, { url });
                    await evaluateScript(`(() => {
                        window.addEventListener('error', (event) => (window.pageProblems ??= []).push(event.message));
                        document.addEventListener('securitypolicyviolation',
                            (event) => (window.pageProblems ??= []).push(event.violatedDirective));
                    })()`);
                },
                evaluate: async (fn, arg) => JSON.parse(await evaluateExpression(call(fn, arg))),
                evaluateScript,
                async insertText(text) {
                    const active = Object.values(await request('GET', `${session}/element/active`))[0];
                    await request('POST', `${session}/element/${active}/value`, { text });
                },
                press: (key) => perform([{ type: 'key', id: 'keyboard', actions: keyActions(key) }]),
                async click(selector) {
                    const id = await element('css selector', selector);
                    await request('POST', `${session}/element/${id}/click`, {});
                },
                async screenshot(file) {
                    const data = await request('GET', `${session}/screenshot`);
                    fs.writeFileSync(file, Buffer.from(data, 'base64'));
                },
                async close() {
                    problems.push(...(await evaluateExpression('window.pageProblems ?? []')));
                    await request('POST', `${session}/url`, { url: 'about:blank' });
                },
            };
        },
        async close() {
            for (const { request, session } of sessions.values())
                await request('DELETE', session).catch(() => {});
            stop();
        },
    };
}
