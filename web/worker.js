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
// A listing of more than FOLD_CHARACTERS is folded away: the page gets its
// first characters, then word that it is folded, and nothing more of it. When
// the page opens it, the program is run once more on the input that wrote it,
// and the listing goes to the page as it is written again: neither the page
// nor this worker keeps megabytes that nobody looks at.
//
// Messages from the page: { start: args } to start the program anew with the
// arguments `args`, or { send: bytes } with one piece of input (a line, or a
// paste) as a Uint8Array, null for the end of input. Each is answered with
// any number of { items: [...] }, what the run wrote beyond what the page
// has (see readOutput in parts.js; besides, ['error', text] for standard
// error, ['fold', listing] when the listing being written is folded away,
// the number to ask for it by, and a block comes with the texts its matrix is
// copied as, or null, last), then { status, handed }: status null while the
// program waits for input, its exit status when it has ended, 'trap' when it
// crashed (a WebAssembly trap); handed the bytes of input this run took.
// { listing, ask } asks for a folded listing: it is answered with
// { listing, ask, text } for each of its pieces.
// { failure: text } says that the program cannot be loaded.
import { copyTexts } from './copy.js';
import { flushOutput, newParts, readOutput } from './parts.js';
import { runCommand } from './wasi.js';

const program = fetch('matinv.wasm').then((response) => {
    if (!response.ok)
        throw new Error(`matinv.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
}).then((bytes) => WebAssembly.compile(bytes));

// The session, as far as a run needs it.
const session = {
    args: [], // the program's arguments
    sent: [], // the pieces sent since the program last waited at the dimension prompt; null for the end of input
    shown: 0, // bytes of a run's output the page already shows
    opening: null, // what the program writes before it first reads (its banner and prompt) as bytes, once known
    listed: 0, // listings the page has been sent since the program last waited at the dimension prompt
    folded: [], // the folded listings: the input that writes each, and which listing of its output it is
};

const FOLD_CHARACTERS = 200000;

// Items are passed to the page in messages of at least this many characters
// (the last of a run shorter): few messages, each small enough for the page
// to take in without holding up scrolling or typing.
const MESSAGE_CHARACTERS = 1 << 16;

// The bytes of the end of the output a run keeps: more than any prompt.
const TAIL_BYTES = 256;

// Thrown from the read that asks for more than was sent, and by a listener
// that has had all it wants of a run.
class WaitingForInput {}
class Enough {}

// Runs the program on `sent` (as session.sent) and hands `listen` each item
// of its output beyond its first `shown` bytes (readOutput's items, and
// ['error', text]); `listen` may throw Enough to stop the run. Returns
// { status, handed, lastHanded, tail, tailFd, opening, written }: status as
// the page is told it; the bytes of input handed over, and the last of them;
// the end of what it wrote last to one stream, and that stream; what it wrote
// before its first read, if it read; the bytes it wrote.
function run(module, sent, shown, listen) {
    let piece = 0; // the piece of `sent` to hand over next
    let offset = 0; // and its first byte not yet handed over
    let handed = 0;
    let lastHanded = null;
    let written = 0;
    let opening = null;
    let tail = new Uint8Array(); // at least all it wrote before its first read
    let tailFd = 0;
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
        flushOutput(parts, listen);
        if (nonBlocking && offset === 0)
            return null;
        if (piece === sent.length)
            throw new WaitingForInput();
        const bytes = sent[piece];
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
        const unseen = bytes.subarray(Math.min(bytes.length, Math.max(0, shown - written)));
        written += bytes.length;
        if (unseen.length === 0)
            return;
        const text = decoders[fd].decode(unseen, { stream: true });
        if (fd === 1) {
            readOutput(parts, text, listen);
        } else {
            flushOutput(parts, listen);
            listen(['error', text]);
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
        });
        flushOutput(parts, listen);
    } catch (thrown) {
        if (thrown instanceof WebAssembly.RuntimeError)
            status = 'trap';
        else if (!(thrown instanceof WaitingForInput || thrown instanceof Enough))
            throw thrown;
    }
    return { status, handed, lastHanded, tail, tailFd, opening, written };
}

// Runs the program on what the session has sent, passes its new output to
// the page, and returns { status, handed }.
function answer(loaded) {
    const items = []; // items not yet passed to the page
    let characters = 0; // and their characters
    const pass = (final) => {
        if (items.length > 0 && (final || characters >= MESSAGE_CHARACTERS)) {
            postMessage({ items: items.splice(0) });
            characters = 0;
        }
    };
    let listing = null; // the listing being written: { characters, folded }
    const sent = session.sent.slice();
    const listen = (item) => {
        switch (item[0]) {
        case 'block':
            items.push([...item, item[2].length > 0 ? copyTexts(item[2]) : null]);
            break;
        case 'open-steps':
            listing = { characters: 0, folded: false, ordinal: session.listed++ };
            items.push(item);
            break;
        case 'steps':
            listing.characters += item[1].length;
            if (!listing.folded && listing.characters > FOLD_CHARACTERS) {
                listing.folded = true;
                items.push(['fold', session.folded.push({ sent, ordinal: listing.ordinal }) - 1]);
            }
            if (!listing.folded) {
                items.push(item);
                characters += item[1].length;
            }
            break;
        case 'close-steps':
            items.push([...item, listing.characters]);
            listing = null;
            break;
        default:
            items.push(item);
            characters += item[1].length;
        }
        pass(false);
    };
    const ran = run(loaded, sent, session.shown, listen);
    pass(true);
    session.shown = ran.written;
    session.opening ??= ran.opening;
    if (ran.status === null && atDimensionPrompt(ran)) {
        // Where a fresh start waits: the run that follows takes up from
        // there, on what is sent from now on.
        session.sent = [];
        session.shown = session.opening.length;
        session.listed = 0;
    }
    return { status: ran.status, handed: ran.handed };
}

// True when the program waits at the dimension prompt with nothing of its
// input left over: its last write ended with the prompt, the last line of
// what it writes before it first reads, and the last byte it read ended a
// line (or it has read nothing), so no token is half read.
function atDimensionPrompt({ tail, tailFd, lastHanded }) {
    const opening = session.opening;
    const prompt = opening.subarray(opening.lastIndexOf(0x0a) + 1);
    if (tailFd !== 1 || tail.length < prompt.length || (lastHanded !== null && lastHanded !== 0x0a))
        return false;
    return prompt.every((byte, i) => byte === tail[tail.length - prompt.length + i]);
}

// Writes a folded listing again, and passes it to the page as it comes. A
// listing of a session since started anew is gone.
function sendListing(loaded, listing, ask) {
    if (!session.folded[listing])
        return;
    const { sent, ordinal } = session.folded[listing];
    let seen = -1; // listings of the run so far
    run(loaded, sent, 0, (item) => {
        if (item[0] === 'open-steps')
            ++seen;
        else if (seen === ordinal && item[0] === 'steps')
            postMessage({ listing, ask, text: item[1] });
        else if (seen === ordinal && item[0] === 'close-steps')
            throw new Enough();
    });
}

onmessage = async ({ data }) => {
    let loaded;
    try {
        loaded = await program;
    } catch (failure) {
        postMessage({ failure: failure.message });
        return;
    }
    if ('listing' in data) {
        sendListing(loaded, data.listing, data.ask);
        return;
    }
    if ('start' in data) {
        Object.assign(session, { args: data.start, sent: [], shown: 0, opening: null, listed: 0, folded: [] });
    } else {
        session.sent.push(data.send);
    }
    postMessage(answer(loaded));
};
