// Runs matinv.wasm for the page, away from the page's own thread, so that a
// long listing never holds up scrolling or typing.
//
// The program reads its input with blocking reads, a browser hands input over
// in events. The two meet by running the program afresh, from its start, on
// the input sent since it last waited at the dimension prompt, each time
// something is sent: the run stops where the program asks for more than was
// sent, and only the output beyond what the page already shows goes back to
// it. This rests on the program being deterministic: its output for the first
// k pieces of input is the start of its output for k + 1. And each cycle
// starts from the same state: once the program waits at the dimension prompt
// with no input left over, it is where a fresh start is once it has written
// its banner, so the cycles it has finished are never run again, and a line
// typed costs the same at any point of a session. It keeps the program's code
// the same as on every other platform, and needs no server headers.
//
// Messages from the page: { start: args } to start the program anew with the
// arguments `args`, or { send: bytes } with one piece of input (a line, or a
// paste) as a Uint8Array, null for the end of input. Each is answered with
// any number of { items: [...] }, what the run wrote beyond what the page
// has (see readOutput in parts.js, and ['error', text] for standard error;
// a block comes with the texts its matrix is copied as, or null, last),
// then { status, handed }: status null while the program waits for input,
// its exit status when it has ended, 'trap' when it crashed (a WebAssembly
// trap); handed the bytes of input this run took. { failure: text } says
// that the program cannot be loaded.
import { flushOutput, newParts, readOutput } from './parts.js';
import { copyTexts } from './copy.js';
import { importedMemory, runCommand } from './wasi.js';

const program = fetch('matinv.wasm').then((response) => {
    if (!response.ok)
        throw new Error(`matinv.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
}).then(async (bytes) => ({ module: await WebAssembly.compile(bytes), memory: importedMemory(bytes) }));

// The session, as far as a run needs it.
const session = {
    args: [], // the program's arguments
    sent: [], // the pieces sent since the program last waited at the dimension prompt; null for the end of input
    shown: 0, // bytes of a run's output the page already shows
    opening: null, // what the program writes before it first reads (its banner and prompt) as bytes, once known
};

// Thrown from the read that asks for more than was sent.
class WaitingForInput {}

// Items are passed to the page in messages of at least this many characters
// (the last of a run shorter): few messages, each small enough for the page
// to take in without holding up scrolling or typing.
const MESSAGE_CHARACTERS = 1 << 16;

// The bytes of the end of the output a run keeps: more than any prompt.
const TAIL_BYTES = 256;

// True when `bytes` ends with `end`.
function endsWith(bytes, end) {
    if (bytes.length < end.length)
        return false;
    const tail = bytes.subarray(bytes.length - end.length);
    return tail.every((byte, i) => byte === end[i]);
}

// Runs the program on the input sent; passes its new output to the page and
// returns { status, handed }.
function run({ module, memory }) {
    let piece = 0; // the piece of session.sent to hand over next
    let offset = 0; // and its first byte not yet handed over
    let handed = 0; // bytes of input handed over in this run
    let lastHanded = null; // the last of them
    let written = 0; // bytes the program has written in this run
    let opening = null; // what it wrote before its first read
    let tail = new Uint8Array(); // the end of what it wrote last to one stream, at least all it wrote before its first read
    let tailFd = 0; // that stream

    const items = []; // items not yet passed to the page
    let characters = 0; // and their characters
    const pass = (final) => {
        if (items.length > 0 && (final || characters >= MESSAGE_CHARACTERS)) {
            postMessage({ items: items.splice(0) });
            characters = 0;
        }
    };
    const emit = (item) => {
        if (item[0] === 'block') {
            const rows = item[2];
            items.push([...item, rows.length > 0 ? copyTexts(rows) : null]);
        } else {
            items.push(item);
            characters += item[1]?.length ?? 0;
        }
        pass(false);
    };
    const parts = newParts();
    // Each write is decoded as it comes, a character split between two
    // writes kept for the next: a line of ASCII stays a string of one byte a
    // character, and making them takes a tenth of the time of decoding the
    // megabytes of a listing in one go.
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };

    // A read that may not wait gets only what is left of a piece already
    // begun: what a terminal still holds of the line or paste being read.
    // Whatever was sent after it was typed after the program last waited.
    function read(maxBytes, nonBlocking) {
        opening ??= new Uint8Array(tail);
        flushOutput(parts, emit);
        if (nonBlocking && offset === 0)
            return null;
        if (piece === session.sent.length)
            throw new WaitingForInput();
        const bytes = session.sent[piece];
        if (bytes === null) {
            ++piece;
            return new Uint8Array();
        }
        const part = bytes.subarray(offset, offset + maxBytes);
        offset += part.length;
        if (offset === bytes.length) {
            ++piece;
            offset = 0;
        }
        handed += part.length;
        lastHanded = part[part.length - 1] ?? lastHanded;
        return part;
    }

    // Keeps the end of the output, and everything before the first read:
    // the banner and the prompt.
    function keepTail(fd, bytes) {
        if (opening !== null && bytes.length >= TAIL_BYTES) {
            tail = bytes.slice(-TAIL_BYTES);
        } else {
            const kept = fd === tailFd ? tail : new Uint8Array();
            tail = new Uint8Array(kept.length + bytes.length);
            tail.set(kept);
            tail.set(bytes, kept.length);
            if (opening !== null)
                tail = tail.slice(-TAIL_BYTES);
        }
        tailFd = fd;
    }

    function write(fd, bytes) {
        keepTail(fd, bytes);
        const unseen = bytes.subarray(Math.min(bytes.length, Math.max(0, session.shown - written)));
        written += bytes.length;
        if (unseen.length === 0)
            return;
        const text = decoders[fd].decode(unseen, { stream: true });
        if (fd === 1) {
            readOutput(parts, text, emit);
        } else {
            flushOutput(parts, emit);
            emit(['error', text]);
        }
    }

    let status = null;
    try {
        status = runCommand(module, {
            name: 'matinv',
            args: session.args,
            // A UTF-8 locale: the program writes its Chinese to a terminal in UTF-8.
            env: { LANG: 'C.UTF-8' },
            read,
            write,
            memory: memory && new WebAssembly.Memory(memory),
        });
    } catch (thrown) {
        if (thrown instanceof WebAssembly.RuntimeError)
            status = 'trap';
        else if (!(thrown instanceof WaitingForInput))
            throw thrown;
    }
    flushOutput(parts, emit);
    pass(true);
    session.shown = written;
    session.opening ??= opening;
    if (status === null && atDimensionPrompt(tail, tailFd, lastHanded)) {
        // Where a fresh start waits: the run that follows takes up from
        // there, on what is sent from now on.
        session.sent = [];
        session.shown = session.opening.length;
    }
    return { status, handed };
}

// True when the program waits at the dimension prompt with nothing of its
// input left over: its last write ended with the prompt, the last line of
// what it writes before it first reads, and the last byte it read ended a
// line (or it has read nothing), so no token is half read.
function atDimensionPrompt(tail, tailFd, lastHanded) {
    const opening = session.opening;
    const prompt = opening.subarray(opening.lastIndexOf(0x0a) + 1);
    return tailFd === 1 && endsWith(tail, prompt) && (lastHanded === null || lastHanded === 0x0a);
}

onmessage = async ({ data }) => {
    let loaded;
    try {
        loaded = await program;
    } catch (failure) {
        postMessage({ failure: failure.message });
        return;
    }
    if ('start' in data) {
        session.args = data.start;
        session.sent = [];
        session.shown = 0;
        session.opening = null;
    } else {
        session.sent.push(data.send);
    }
    postMessage(run(loaded));
};
