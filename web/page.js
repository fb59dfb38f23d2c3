// The console of the page: it shows what matinv.wasm writes, as a UTF-8
// terminal would, and sends what is typed; worker.js runs the program. A
// cycle's listing can be folded away, the matrices of its result block and
// exact part copied, and a hidden live region tells a screen reader the
// prompts, the messages and the results.

const main = document.querySelector('main'); // data-state: loading, running, waiting, ended, failed
const screen = document.getElementById('screen'); // the program's output and the echo
const line = document.getElementById('line'); // the line being typed
const endNote = document.getElementById('end');
const endText = document.getElementById('end-text');
const restart = document.getElementById('restart');
const exact = document.getElementById('exact'); // the switch for --exact
const spoken = document.getElementById('spoken'); // the live region

// The session as the page sees it.
const session = {
    worker: null, // runs the program: worker.js
    running: false, // the worker has input not yet answered
    queue: [], // input sent meanwhile: [echo, bytes], in order
    shown: Promise.resolve(), // settles once everything the worker sent is on the screen
    endSent: false, // the end of input has been sent
    fold: null, // the listing being written
    folds: [], // the listings folded away, by their numbers in the worker
    asked: 0, // requests for listings so far
    said: [], // what the live region is to say once the program waits or ends
    lastMessage: '', // the last message on standard error since input was last sent
    prompt: '', // the last line of standard output with more than blanks
};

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

// ---- Columns of text ----

// Text is shown in columns of blocks of whole lines, each of about
// BLOCK_CHARACTERS: a full block is laid out only while it is in view
// (content-visibility), so a listing of megabytes is shown at once. The
// screen is one column, with the input line at the end of its last block;
// each open listing is another.
const BLOCK_CHARACTERS = 32768;

function newColumn(parent, last = null) {
    const column = {
        parent, // the element the blocks go into
        last, // what stays at the end of the last block: the input line, or null
        block: null, // the last block, the one that grows
        characters: 0, // in the last block
        lines: 0, // its whole lines
        columns: 0, // the length of its longest line
        lineColumns: 0, // the length of its last line so far
    };
    openBlock(column);
    return column;
}

function openBlock(column) {
    column.block = document.createElement('div');
    column.characters = column.lines = column.columns = column.lineColumns = 0;
    column.parent.append(column.block);
    if (column.last)
        column.block.append(column.last);
}

// Counts the lines and columns of text added to the last block.
function measure(column, text) {
    for (let at = 0; at < text.length;) {
        const end = text.indexOf('\n', at);
        if (end < 0) {
            column.lineColumns += text.length - at;
            break;
        }
        column.columns = Math.max(column.columns, column.lineColumns + end - at);
        column.lineColumns = 0;
        ++column.lines;
        at = end + 1;
    }
    column.characters += text.length;
}

// Lets the browser skip laying out the last block while it is out of view;
// until it has been laid out once, its size is estimated from its text.
function closeBlock(column) {
    column.block.className = 'full';
    const lines = column.lines + (column.lineColumns > 0 ? 1 : 0);
    column.block.style.containIntrinsicSize = `auto ${Math.max(column.columns, column.lineColumns)}ch auto ${lines}lh`;
    openBlock(column);
}

// Adds text to the end of `column`; `kind` is '' for standard output,
// 'error' for standard error and 'echo' for what was typed.
function addText(column, text, kind = '') {
    while (text) {
        const full = text.indexOf('\n', BLOCK_CHARACTERS - column.characters) + 1;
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
        column.block.insertBefore(fragment, column.last);
        measure(column, part);
        if (full)
            closeBlock(column);
    }
}

let screenColumn;

// Puts `element` on the screen after its text, between two blocks.
function addToScreen(element) {
    if (screenColumn.characters > 0)
        closeBlock(screenColumn);
    screen.insertBefore(element, screenColumn.block);
}

// ---- Folded listings ----

// Opens the listing of a cycle: a <details> whose text is laid out only
// while it is open. A long listing is folded away by the worker, which keeps
// its text until the listing is opened.
function openFold() {
    const details = document.createElement('details');
    details.open = true;
    const summary = document.createElement('summary');
    summary.className = 'ui';
    summary.textContent = '消元过程';
    details.append(summary);
    addToScreen(details);
    const fold = {
        details,
        summary,
        texts: [], // the listing as far as the page has it, in the pieces it came in
        column: null, // its text while it is laid out
        laidOut: 0, // the pieces of `texts` in `column`
        layingOut: false, // a layOut is under way
        listing: null, // once folded away, its number in the worker
        asked: 0, // the number of the page's request for it, while one is open
    };
    details.addEventListener('toggle', () => toggled(fold));
    return fold;
}

function addToFold(fold, text) {
    fold.texts.push(text);
    return layOut(fold);
}

// The worker keeps the rest of the listing: what was laid out goes.
function foldAway(fold, listing) {
    fold.listing = listing;
    session.folds[listing] = fold;
    fold.texts = [];
    fold.details.open = false;
    fold.summary.textContent = '消元过程（已折叠，列出中…）';
    return layOut(fold);
}

function closeFold(fold, steps, characters) {
    fold.summary.textContent = `消元过程：共 ${steps} 步，${characters.toLocaleString('zh-CN')} 个字符`;
}

// A listing folded away is asked of the worker when opened, and let go when
// closed.
function toggled(fold) {
    if (fold.listing !== null) {
        if (fold.details.open && !fold.asked) {
            fold.asked = ++session.asked;
            session.worker.postMessage({ listing: fold.listing, ask: fold.asked });
        } else if (!fold.details.open) {
            fold.asked = 0;
            fold.texts = [];
        }
    }
    return layOut(fold);
}

// A piece of a listing the page asked for; one asked for before the listing
// was closed again, or before a new start, is dropped.
function listingArrived({ listing, ask, text }) {
    const fold = session.folds[listing];
    return fold?.asked === ask ? addToFold(fold, text) : undefined;
}

// Lays out the pieces of an open listing not yet laid out, letting the page
// scroll and paint in between; a closed one gives up its text's layout.
async function layOut(fold) {
    if (!fold.details.open) {
        if (fold.column)
            fold.column.parent.remove();
        fold.column = null;
        fold.laidOut = 0;
        return;
    }
    if (fold.layingOut)
        return;
    fold.layingOut = true;
    if (!fold.column) {
        const body = document.createElement('div');
        fold.details.append(body);
        fold.column = newColumn(body);
    }
    const column = fold.column;
    while (fold.column === column && fold.laidOut < fold.texts.length) {
        addText(column, fold.texts[fold.laidOut++]);
        await breathe();
    }
    fold.layingOut = false;
}

// Gives the page a frame whenever it has been busy for 40 ms or more.
let busySince = performance.now();
async function breathe() {
    if (performance.now() - busySince > 40) {
        await new Promise((resolve) => setTimeout(resolve));
        busySince = performance.now();
    }
}

// ---- Copying ----

const BLOCK_NAMES = { result: '求逆结果', exact: '精确逆矩阵' };

// The buttons that copy the matrix of a block that has just ended.
function addCopyButtons(which, copies) {
    const bar = document.createElement('div');
    bar.className = 'ui copy';
    bar.setAttribute('role', 'group');
    bar.setAttribute('aria-label', BLOCK_NAMES[which]);
    for (const [label, text] of [['复制', copies.tabs], ['复制 LaTeX', copies.latex]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', () => copy(text, button, label));
        bar.append(button);
    }
    addToScreen(bar);
}

async function copy(text, button, label) {
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        // Where the clipboard API is not offered (a page not served from
        // this machine or over https), the copy command of the page.
        const copying = (event) => {
            event.clipboardData.setData('text/plain', text);
            event.preventDefault();
        };
        document.addEventListener('copy', copying);
        document.execCommand('copy');
        document.removeEventListener('copy', copying);
    }
    button.textContent = '已复制';
    spoken.textContent = '已复制';
    setTimeout(() => (button.textContent = label), 1500);
}

// ---- The output of a run ----

// What the live region says of a block: a small matrix whole, a larger one
// by its size; and the block's lines of words.
function sayBlock(which, rows, words) {
    const name = BLOCK_NAMES[which];
    const entries = rows.reduce((sum, row) => sum + row.length, 0);
    if (rows.length === 0)
        session.said.push(...words);
    else if (entries <= 16)
        session.said.push(`${name}：${rows.map((row) => row.join('，')).join('；')}`, ...words);
    else
        session.said.push(`${name}共 ${rows.length} 行，可用“复制”按钮复制`, ...words);
}

// Shows items from the worker, in order, a frame given to the page whenever
// it has been busy for 40 ms.
async function showItems(items) {
    for (const [kind, ...item] of items) {
        switch (kind) {
        case 'out': {
            addText(screenColumn, item[0]);
            const text = item[0].trim();
            if (text)
                session.prompt = text.slice(text.lastIndexOf('\n') + 1).trim();
            break;
        }
        case 'error':
            addText(screenColumn, item[0], 'error');
            session.said.push(item[0].trim());
            session.lastMessage = item[0].trim();
            break;
        case 'open-steps':
            session.fold = openFold();
            break;
        case 'steps':
            await addToFold(session.fold, item[0]);
            break;
        case 'fold':
            await foldAway(session.fold, item[0]);
            break;
        case 'close-steps':
            closeFold(session.fold, item[0], item[1]);
            session.fold = null;
            break;
        case 'block': {
            const [which, rows, words, copies] = item;
            if (copies)
                addCopyButtons(which, copies);
            sayBlock(which, rows, words);
            break;
        }
        }
        await breathe();
    }
}

// What the end note says of why the dialogue ended.
function endWords(status) {
    if (session.endSent)
        return '输入已结束。';
    if (status === 0)
        return '输入的维数为 0 或负数，程序已结束。';
    if (status === 'trap')
        return '程序异常终止。';
    return session.lastMessage || `程序已结束，退出状态为 ${status}。`;
}

// Shows what a run left: the input line when the program waits for input,
// else the note that it has ended and the button to start again.
function settle(status) {
    const ended = status !== null;
    main.dataset.state = ended ? 'ended' : 'waiting';
    main.dataset.status = ended ? status : '';
    line.hidden = ended;
    endNote.hidden = !ended;
    if (ended) {
        endText.textContent = endWords(status);
        restart.focus({ preventScroll: true });
    } else {
        line.focus({ preventScroll: true });
    }
    session.said.push(ended ? endText.textContent : session.prompt);
    spoken.textContent = session.said.join(' ');
    session.said = [];
    // As at a terminal, the view goes to the end of the text, at its left;
    // only the screen scrolls sideways, never the page. A page zoomed in on a
    // phone brings the input line into the part it shows, too.
    screen.scrollLeft = 0;
    window.scrollTo(0, document.documentElement.scrollHeight);
    (ended ? endNote : line).scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

// What a run answered at its end. `handed`, the bytes of input it took, is
// kept as a mark on the page's timeline, for tests and benchmarks.
function finish({ status, handed }) {
    performance.mark('matinv-run', { detail: { handed } });
    session.running = false;
    if (status === null && session.queue.length > 0)
        send(...session.queue.shift());
    else
        settle(status);
}

// Says why the program cannot be run at all: a page opened as a file may
// load no module.
function fail(reason) {
    main.dataset.state = 'failed';
    line.hidden = true;
    document.querySelector('header').hidden = true; // of a page that cannot run, there is nothing to switch
    document.getElementById('failure').hidden = false;
    const asFile = location.protocol === 'file:';
    document.getElementById(asFile ? 'failure-file' : 'failure-load').hidden = false;
    document.getElementById('failure-reason').textContent = reason;
    spoken.textContent = document.getElementById('failure').textContent;
}

// ---- Input ----

function ask(request) {
    session.running = true;
    main.dataset.state = 'running';
    session.worker.postMessage(request);
}

// Sends `bytes` to the program and echoes `echo` as a terminal would; `bytes`
// null is the end of input.
function send(echo, bytes) {
    if (session.running) {
        session.queue.push([echo, bytes]);
        return;
    }
    addText(screenColumn, echo, 'echo');
    session.endSent ||= bytes === null;
    session.lastMessage = '';
    ask({ send: bytes });
}

// A new worker, whose answers are shown in order; those of one left behind
// by a new start are not.
function startWorker() {
    const worker = new Worker('worker.js', { type: 'module' });
    worker.onmessage = ({ data }) => {
        if (worker !== session.worker)
            return;
        if (data.failure)
            fail(data.failure);
        else if ('listing' in data)
            session.shown = session.shown.then(() => listingArrived(data));
        else if (data.items)
            session.shown = session.shown.then(() => showItems(data.items));
        else
            session.shown = session.shown.then(() => finish(data));
    };
    worker.onerror = (event) => fail(event.message ?? 'worker.js');
    return worker;
}

// Starts the program anew; a worker still running the last session is
// stopped.
function start() {
    if (session.running) {
        session.worker.terminate();
        session.worker = startWorker();
    }
    Object.assign(session, { running: false, queue: [], shown: Promise.resolve(), endSent: false, fold: null,
                             folds: [], said: [], lastMessage: '', prompt: '' });
    screen.replaceChildren();
    screenColumn = newColumn(screen, line);
    line.hidden = false;
    endNote.hidden = true;
    line.focus();
    ask({ start: exact.checked ? ['--exact'] : [] });
}

// Takes what the input line holds up to `end`, leaving the rest in it.
function takeLine(end) {
    const text = line.value.slice(0, end);
    line.value = line.value.slice(end);
    fitLine();
    return text;
}

// The width of the input follows its text where CSS cannot size it.
const sizedByCss = CSS.supports('field-sizing', 'content');
function fitLine() {
    if (sizedByCss)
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

if (!sizedByCss)
    line.addEventListener('input', fitLine);

// A click on the console that selects nothing returns to the input line.
screen.addEventListener('click', (event) => {
    if (!line.hidden && document.getSelection().isCollapsed && !event.target.closest('.ui'))
        line.focus({ preventScroll: true });
});

restart.addEventListener('click', start);
exact.addEventListener('change', start);

// A page opened as a file may start no worker.
try {
    session.worker = startWorker();
    start();
} catch (failure) {
    fail(failure.message);
}
