// The input line: what is typed and pasted goes to the program as a terminal
// hands it over, echoed. Enter sends the line; Ctrl+D sends it without its
// end, and on an empty line ends the input; a paste of several lines goes at
// once. What is sent while the program runs is echoed at once and kept for
// the next prompt, as a terminal keeps lines typed ahead; when the run ends
// in a message, the program has dropped them, as it drops them at a
// terminal, and the page says so.
import { addText, WIDE } from './columns.js';
import * as message from './protocol.js';
import { ask } from './runner.js';
import { say } from './spoken.js';

const encoder = new TextEncoder();

// The width of the input follows its text where CSS cannot size it.
const sizedByCss = CSS.supports('field-sizing', 'content');

// Listens to the input line's keys and pastes, and to clicks on the screen
// that return to it.
export function listenToLine(session) {
    const { line, screen } = session.ui;
    line.addEventListener('keydown', (event) => keyDown(session, event));
    line.addEventListener('paste', (event) => pasted(session, event));
    if (!sizedByCss)
        line.addEventListener('input', () => fitLine(session));
    // A click on the console that selects nothing returns to the input line.
    screen.addEventListener('click', (event) => {
        if (document.getSelection().isCollapsed && !event.target.closest('.ui'))
            focusLine(session);
    });
}

export function focusLine(session) {
    if (!session.ui.line.hidden)
        session.ui.line.focus({ preventScroll: true });
}

// After a click of the mouse on one of the page's controls (a copy button, a
// fold), the next key typed goes to the input line again. A control worked
// from the keyboard keeps the focus, so its user keeps their place.
export function returnFocus(session, event) {
    if (event.detail > 0)
        focusLine(session);
}

// Empties the input line, as a new start does.
export function clearLine(session) {
    session.ui.line.value = '';
    fitLine(session);
}

// Sends `bytes` to the program and echoes `echo` as a terminal would;
// `bytes` null is the end of input. While the program runs, they wait.
export function send(session, echo, bytes) {
    const echoes = addText(session.screen, echo, 'echo');
    if (session.running) {
        echoes.forEach((node) => node.classList.add('ahead'));
        session.ahead.push({ bytes, echoes });
        return;
    }
    handOver(session, bytes);
}

function handOver(session, bytes) {
    session.endSent ||= bytes === null;
    session.lastMessage = '';
    ask(session, message.send(bytes));
}

// Once a run has ended at a prompt: hands the next piece typed ahead to the
// program, unless the run wrote a message. True when one went.
export function sendAhead(session) {
    if (session.ahead.length === 0 || session.lastMessage)
        return false;
    handOver(session, session.ahead.shift().bytes);
    return true;
}

// Drops what was typed ahead, saying so: its echo stays, struck through.
export function dropAhead(session) {
    if (session.ahead.length === 0)
        return;
    for (const { echoes } of session.ahead)
        echoes.forEach((node) => node.classList.add('dropped'));
    say(session, '提前输入的内容未被读取，已丢弃');
    session.ahead = [];
}

// Takes what the input line holds up to `end`, leaving the rest in it.
function takeLine(session, end) {
    const { line } = session.ui;
    const text = line.value.slice(0, end);
    line.value = line.value.slice(end);
    fitLine(session);
    return text;
}

function fitLine(session) {
    if (sizedByCss)
        return;
    const { line } = session.ui;
    const columns = [...line.value].reduce((sum, c) => sum + (WIDE.test(c) ? 2 : 1), 0);
    line.style.width = `${columns + 1}ch`;
}

function keyDown(session, event) {
    if (event.isComposing)
        return;
    const { line } = session.ui;
    if (event.key === 'Enter') {
        event.preventDefault();
        const text = `${takeLine(session, line.value.length)}\n`;
        send(session, text, encoder.encode(text));
    } else if (event.key.toLowerCase() === 'd' && event.ctrlKey && !event.altKey && !event.metaKey) {
        // As at a terminal: Ctrl+D sends the line as it stands, without a
        // line end; on an empty line it is the end of input.
        event.preventDefault();
        const text = takeLine(session, line.value.length);
        send(session, text, text ? encoder.encode(text) : null);
    }
}

// Pasted lines go to the program at once, as one piece, the way a terminal
// hands them over; a last line without a line end stays in the input line.
function pasted(session, event) {
    const text = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
    if (!text.includes('\n'))
        return;
    event.preventDefault();
    // An input element holds no line end: the lines go at once.
    const { line } = session.ui;
    const whole = line.value.slice(0, line.selectionStart) + text + line.value.slice(line.selectionEnd);
    const end = whole.lastIndexOf('\n') + 1;
    line.value = whole.slice(end);
    fitLine(session);
    send(session, whole.slice(0, end), encoder.encode(whole.slice(0, end)));
}
