// The console of the page: it shows what matinv.wasm writes, as a UTF-8
// terminal would, and sends what is typed; worker.js runs the program. A
// cycle's listing and its fraction steps can be folded away, the matrices
// of its result block, exact part and fraction part copied, and a hidden live region tells a screen reader the
// prompts, the messages and the results. start.js loads this module and
// calls run(); each job has a module of its own, and every one of them
// keeps its state in the session made here.
import { addCopyButtons } from './clipboard.js';
import { addElement, addText, breathe, fitNarrow, newColumn } from './columns.js';
import { addToFold, closeAfterPrint, closeFold, foldAway, openFold, openToPrint, stopListing } from './folds.js';
import { clearLine, dropAhead, focusLine, listenToLine, sendAhead } from './input_line.js';
import * as message from './protocol.js';
import { ask, startRunner } from './runner.js';
import { say, sayBlock, speak } from './spoken.js';
import { TEXTS } from './texts.js';

// The switches above the console, by the id of their checkbox, and the
// argument each gives the program when on; switching one starts anew.
const SWITCHES = [{ id: 'exact', argument: '--exact' }, { id: 'fractions', argument: '-f' }];

// The session as the page sees it.
function newSession(fail) {
    const element = (id) => document.getElementById(id);
    return {
        ui: {
            main: document.querySelector('main'), // data-state: loading, running, waiting, ended, failed
            screen: element('screen'), // the program's output and the echo
            line: element('line'), // the line being typed
            endNote: element('end'),
            endText: element('end-text'),
            restart: element('restart'),
            bound: element('bound'), // the page's note on the largest dimension
            spoken: element('spoken'), // the live region
            switches: SWITCHES.map(({ id, argument }) => ({ box: element(id), argument })),
        },
        fail, // shows why the program cannot run at all
        worker: null, // runs the program: worker.js
        running: false, // the worker has input not yet answered
        ahead: [], // input sent meanwhile, typed ahead: { bytes, echoes }, in order
        shown: Promise.resolve(), // settles once everything the worker sent is on the screen
        busySince: performance.now(), // when the page last had a frame
        screen: null, // the screen's column of text (columns.js)
        endSent: false, // the end of input has been sent
        fold: null, // the fold being written
        folds: [], // every fold of this start
        said: [], // what the live region is to say once the program waits or ends
        lastMessage: '', // the last message on standard error since input was last sent
        prompt: '', // the last line of standard output with more than blanks
    };
}

// Starts the page: start.js passes `fail`, which says why the program cannot
// run.
export function run(fail) {
    const session = newSession(fail);
    // ≈ and × take one column of the font the page ends up with, at its size.
    const fit = () => fitNarrow(session.ui.screen);
    fit();
    document.fonts.ready.then(fit);
    addEventListener('resize', fit);
    listenToLine(session);
    session.ui.restart.addEventListener('click', () => start(session));
    for (const { box } of session.ui.switches)
        box.addEventListener('change', () => start(session));
    session.worker = startRunner(session, (data) => received(session, data));
    // A print shows every fold open: browsers say a print is coming by its
    // events, and some (and emulated print media) by the media query.
    const print = matchMedia('print');
    addEventListener('beforeprint', () => openToPrint(session));
    addEventListener('afterprint', () => closeAfterPrint(session));
    print.addEventListener('change', () => (print.matches ? openToPrint : closeAfterPrint)(session));
    start(session);
}

// Starts the program anew with the switches' arguments; a worker still
// running the last session is stopped, and so is any writing its folds.
function start(session) {
    if (session.running) {
        session.worker.terminate();
        session.worker = startRunner(session, (data) => received(session, data));
    }
    session.folds.forEach(stopListing);
    Object.assign(session, { running: false, ahead: [], shown: Promise.resolve(), endSent: false, fold: null,
                             folds: [], said: [], lastMessage: '', prompt: '' });
    const { screen, line, endNote, switches } = session.ui;
    screen.replaceChildren();
    session.screen = newColumn(screen, line);
    clearLine(session);
    line.hidden = false;
    endNote.hidden = true;
    focusLine(session);
    ask(session, message.start(switches.filter(({ box }) => box.checked).map(({ argument }) => argument)));
}

// A message from the session's worker, taken in order.
function received(session, data) {
    switch (data.kind) {
    case 'failure':
        session.fail(data.reason);
        break;
    case 'items':
        session.shown = session.shown.then(() => showItems(session, data.items));
        break;
    case 'settled':
        session.shown = session.shown.then(() => settled(session, data));
        break;
    }
}

// Shows the items of a run's output, in order, a frame given to the page
// whenever it has been busy for 40 ms.
async function showItems(session, items) {
    for (const item of items) {
        await showItem(session, item);
        await breathe(session);
    }
}

async function showItem(session, item) {
    switch (item.kind) {
    case 'out': {
        addText(session.screen, item.text);
        const text = item.text.trim();
        if (text)
            session.prompt = text.slice(text.lastIndexOf('\n') + 1).trim();
        break;
    }
    case 'error':
        addText(session.screen, item.text, 'error');
        say(session, item.text.trim());
        session.lastMessage = item.text.trim();
        if (item.text.startsWith(TEXTS.TOO_LARGE))
            addBoundNote(session);
        break;
    case 'open-fold':
        session.fold = openFold(session, item.which);
        break;
    case 'fold-text':
        await addToFold(session, session.fold, item.text);
        break;
    case 'fold-away':
        await foldAway(session, session.fold, item.listing);
        break;
    case 'close-fold':
        closeFold(session.fold, item.steps, item.characters);
        session.fold = null;
        break;
    case 'block':
        if (item.copies)
            addCopyButtons(session, item);
        sayBlock(session, item);
        break;
    }
}

// Beside the message that refuses a dimension too large: the page's bound,
// and that the console program takes larger ones.
function addBoundNote(session) {
    const note = document.createElement('p');
    note.className = 'ui note';
    note.textContent = session.ui.bound.content.textContent.trim();
    addElement(session.screen, note);
    say(session, note.textContent);
}

// What a run answered at its end. `handed`, the bytes of input it took, is
// kept as a mark on the page's timeline, for tests and benchmarks. Input
// typed ahead goes on to the program, or is dropped after a message.
function settled(session, { status, handed }) {
    performance.mark('matinv-run', { detail: { handed } });
    session.running = false;
    if (status === null && sendAhead(session))
        return;
    dropAhead(session);
    settle(session, status);
}

// What the end note says of why the dialogue ended.
function endWords(session, status) {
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
function settle(session, status) {
    const { main, screen, line, endNote, endText, restart } = session.ui;
    const ended = status !== null;
    main.dataset.state = ended ? 'ended' : 'waiting';
    main.dataset.status = ended ? status : '';
    line.hidden = ended;
    endNote.hidden = !ended;
    if (ended) {
        endText.textContent = endWords(session, status);
        restart.focus({ preventScroll: true });
    } else {
        focusLine(session);
    }
    speak(session, ended ? endText.textContent : session.prompt);
    // As at a terminal, the view goes to the end of the text, at its left;
    // only the screen scrolls sideways, never the page. A page zoomed in on a
    // phone brings the input line into the part it shows, too.
    screen.scrollLeft = 0;
    window.scrollTo(0, document.documentElement.scrollHeight);
    (ended ? endNote : line).scrollIntoView({ block: 'nearest', inline: 'nearest' });
}
