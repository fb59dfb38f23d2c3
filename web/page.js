// The console of the page: it shows what matinv.wasm writes, as a UTF-8
// terminal would, and sends what is typed; worker.js runs the program.

const main = document.querySelector('main'); // data-state: loading, running, waiting, ended, failed
const screen = document.getElementById('screen'); // the program's output and the echo
const line = document.getElementById('line'); // the line being typed
const endNote = document.getElementById('end');
const endText = document.getElementById('end-text');
const restart = document.getElementById('restart');
const exactSwitch = document.getElementById('exact'); // checked: the program runs with --exact

let worker; // runs the program: worker.js
let generation = 0; // the count of starts; an answer to a run before the latest is dropped
let running = false; // the worker has a request not yet answered
const queue = []; // input sent meanwhile: [echo, bytes], in order

// East Asian wide and full-width characters take two columns of a terminal;
// each is set in a box two columns wide, so the columns line up in any font.
const WIDE = /([\u1100-\u115f\u2e80-\u303e\u3041-\u33ff\u3400-\u4dbf\u4e00-\u9fff\ua000-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6])/;

// Appends `text` to `parent` as text, never as markup.
function appendText(parent, text) {
    text.split(WIDE).forEach((part, i) => {
        if (i % 2 === 0) {
            if (part)
                parent.append(part);
        } else {
            const box = document.createElement('span');
            box.className = 'wide';
            box.textContent = part;
            parent.append(box);
        }
    });
}

// The screen is a column of blocks of whole lines, each of about
// BLOCK_CHARACTERS: a full block is laid out only while it is in view
// (content-visibility), so a listing of megabytes is shown at once. The input
// line stands at the end of the last block, after the text.
const BLOCK_CHARACTERS = 32768;
let block; // the last block, the one that grows
let blockCharacters = 0;
let blockLines = 0; // its whole lines
let blockColumns = 0; // the length of its longest line
let lineColumns = 0; // the length of its last line so far

function openBlock() {
    block = document.createElement('div');
    blockCharacters = blockLines = blockColumns = lineColumns = 0;
    screen.append(block);
    block.append(line);
}

// Counts the lines and columns of text added to the last block.
function measure(text) {
    for (let at = 0; at < text.length;) {
        const end = text.indexOf('\n', at);
        if (end < 0) {
            lineColumns += text.length - at;
            break;
        }
        blockColumns = Math.max(blockColumns, lineColumns + end - at);
        lineColumns = 0;
        ++blockLines;
        at = end + 1;
    }
    blockCharacters += text.length;
}

// Lets the browser skip laying out the last block while it is out of view;
// until it has been laid out once, its size is estimated from its text.
function closeBlock() {
    block.className = 'full';
    block.style.containIntrinsicSize = `auto ${blockColumns}ch auto ${blockLines}lh`;
    openBlock();
}

// Adds text before the input line; `kind` is '' for standard output, 'error'
// for standard error and 'echo' for what was typed.
function addToScreen(text, kind) {
    while (text) {
        const full = text.indexOf('\n', BLOCK_CHARACTERS - blockCharacters) + 1;
        const part = full ? text.slice(0, full) : text;
        text = text.slice(part.length);
        let target = document.createDocumentFragment();
        const fragment = target;
        if (kind) {
            target = document.createElement('span');
            target.className = kind;
            fragment.append(target);
        }
        appendText(target, part);
        block.insertBefore(fragment, line);
        measure(part);
        if (full)
            closeBlock();
    }
}

// Shows what a run left: the input line when the program waits for input,
// else the note that it has ended and the button to start again.
function settle(status) {
    const ended = status !== null;
    main.dataset.state = ended ? 'ended' : 'waiting';
    line.hidden = ended;
    endNote.hidden = !ended;
    if (ended) {
        endText.textContent = status === 'trap' ? '程序异常终止。' : `程序已结束，退出状态 ${status}。`;
        restart.focus({ preventScroll: true });
    } else {
        line.focus({ preventScroll: true });
    }
    // As at a terminal, the view goes to the end of the text, at its left.
    window.scrollTo(0, document.documentElement.scrollHeight);
}

function ask(request) {
    running = true;
    main.dataset.state = 'running';
    worker.postMessage({ ...request, generation });
}

// Adds a run's output to the screen a slice at a time, letting the page
// scroll and paint whenever it has been busy for a frame's time or more.
async function showOutput(output) {
    let since = performance.now();
    for (const [fd, slices] of output) {
        for (const slice of slices) {
            if (performance.now() - since > 40) {
                await new Promise((resolve) => setTimeout(resolve));
                since = performance.now();
            }
            addToScreen(slice, fd === 2 ? 'error' : '');
        }
    }
}

// Says why the program cannot be run at all.
function fail(reason) {
    main.dataset.state = 'failed';
    line.hidden = true;
    addToScreen(`无法运行 matinv.wasm（${reason}）。请用网页服务器打开本页，例如 python3 -m http.server -b 127.0.0.1。\n`, 'error');
}

async function answered({ data }) {
    if (data.generation !== generation && !data.failure)
        return;
    if (data.failure) {
        fail(data.failure);
        return;
    }
    await showOutput(data.output);
    running = false;
    if (data.status === null && queue.length > 0)
        send(...queue.shift());
    else
        settle(data.status);
}

// Sends `bytes` to the program and echoes `echo` as a terminal would; `bytes`
// null is the end of input.
function send(echo, bytes) {
    if (running) {
        queue.push([echo, bytes]);
        return;
    }
    addToScreen(echo, 'echo');
    ask({ send: bytes });
}

// Starts the program anew, with --exact or without as the switch stands. A
// run still going on is left to finish unseen.
function start() {
    ++generation;
    queue.length = 0;
    screen.replaceChildren();
    openBlock();
    line.hidden = false;
    endNote.hidden = true;
    line.focus();
    ask({ start: true, exact: exactSwitch.checked });
}

// Takes what the input line holds up to `end`, leaving the rest in it.
function takeLine(end) {
    const text = line.value.slice(0, end);
    line.value = line.value.slice(end);
    fitLine();
    return text;
}

// The width of the input follows its text where CSS cannot size it.
function fitLine() {
    if (CSS.supports('field-sizing', 'content'))
        return;
    const columns = [...line.value].reduce((sum, c) => sum + (WIDE.test(c) ? 2 : 1), 0);
    line.style.width = `${columns + 1}ch`;
}

const encoder = new TextEncoder();

line.addEventListener('keydown', (event) => {
    if (event.isComposing)
        return;
    if (event.key === 'Enter') {
        event.preventDefault();
        const text = `${takeLine(line.value.length)}\n`;
        send(text, encoder.encode(text));
    } else if (event.key.toLowerCase() === 'd' && event.ctrlKey && !event.altKey && !event.metaKey) {
        // As at a terminal: Ctrl+D sends the line as it stands, without a
        // line end; on an empty line it is the end of input.
        event.preventDefault();
        const text = takeLine(line.value.length);
        send(text, text ? encoder.encode(text) : null);
    }
});

// Pasted lines go to the program at once, as one piece, the way a terminal
// hands them over; a last line without a line end stays in the input line.
line.addEventListener('paste', (event) => {
    const pasted = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
    if (!pasted.includes('\n'))
        return;
    event.preventDefault();
    // An input element holds no line end: the lines go at once.
    const whole = line.value.slice(0, line.selectionStart) + pasted + line.value.slice(line.selectionEnd);
    const end = whole.lastIndexOf('\n') + 1;
    line.value = whole.slice(end);
    fitLine();
    send(whole.slice(0, end), encoder.encode(whole.slice(0, end)));
});

line.addEventListener('input', fitLine);

// A click on the console that selects nothing returns to the input line.
screen.addEventListener('click', () => {
    if (!line.hidden && document.getSelection().isCollapsed)
        line.focus({ preventScroll: true });
});

restart.addEventListener('click', start);
exactSwitch.addEventListener('change', start);

// A page opened as a file may start no worker.
try {
    worker = new Worker('worker.js', { type: 'module' });
    worker.onmessage = answered;
    worker.onerror = (event) => fail(event.message ?? 'worker.js');
    start();
} catch (failure) {
    openBlock();
    fail(failure.message);
}
