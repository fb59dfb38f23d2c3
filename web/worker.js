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
// first characters, then a `fold-away` item with what writes it again, and
// nothing more of it. When the page opens it, a worker of its own runs the
// program once more on the input that wrote it and passes the listing on as
// it is written again; the page ends that worker when the listing is closed.
// Neither the page nor a worker keeps megabytes that nobody looks at.
//
// The messages, both ways, are protocol.js's: `start` and `send` are each
// answered with any number of `items`, then `settled`; `list` with `listed`
// pieces, then `listed-all`; `failure` when the program cannot be loaded.
import { copyTexts } from './copy.js';
import { Enough, newRun, runProgram } from './program_run.js';
import * as message from './protocol.js';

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
};

const FOLD_CHARACTERS = 200000;

// Items are passed to the page in messages of at least this many characters
// (the last of a run shorter): few messages, each small enough for the page
// to take in without holding up scrolling or typing.
const MESSAGE_CHARACTERS = 1 << 16;

// Items on their way to the page, passed on in messages of about
// MESSAGE_CHARACTERS.
function newBatch() {
    return { items: [], characters: 0 };
}

function addToBatch(batch, item, characters) {
    batch.items.push(item);
    batch.characters += characters;
    if (batch.characters >= MESSAGE_CHARACTERS)
        passBatch(batch);
}

function passBatch(batch) {
    if (batch.items.length > 0)
        postMessage(message.items(batch.items.splice(0)));
    batch.characters = 0;
}

// Passes one item of a run's output on to the page: a block with its
// copies, a listing counted and, past FOLD_CHARACTERS, folded away with what
// writes it again. `answering` is { batch, sent, listing }, the listing
// being written or null.
function passItem(answering, item) {
    const { batch } = answering;
    switch (item.kind) {
    case 'block':
        addToBatch(batch, message.block(item.which, item.rows, item.words,
                                        item.rows.length > 0 ? copyTexts(item.rows) : null), 0);
        break;
    case 'open-fold':
        answering.listing = { characters: 0, folded: false, ordinal: session.listed++ };
        addToBatch(batch, item, 0);
        break;
    case 'fold-text': {
        const listing = answering.listing;
        listing.characters += item.text.length;
        if (!listing.folded && listing.characters > FOLD_CHARACTERS) {
            listing.folded = true;
            addToBatch(batch, message.foldAway({ args: session.args, sent: answering.sent, ordinal: listing.ordinal }), 0);
        }
        if (!listing.folded)
            addToBatch(batch, item, item.text.length);
        break;
    }
    case 'close-fold':
        addToBatch(batch, message.closeFold(item.steps, answering.listing.characters), 0);
        answering.listing = null;
        break;
    default:
        addToBatch(batch, item, item.text.length);
    }
}

// Runs the program on what the session has sent, passes its new output to
// the page, and tells the page how the run ended.
function answer(module) {
    const answering = { batch: newBatch(), sent: session.sent.slice(), listing: null };
    const run = runProgram(module, session.args,
                           newRun(answering.sent, session.shown, (item) => passItem(answering, item)));
    passBatch(answering.batch);
    session.shown = run.written;
    session.opening ??= run.opening;
    if (run.status === null && atDimensionPrompt(run)) {
        // Where a fresh start waits: the run that follows takes up from
        // there, on what is sent from now on.
        session.sent = [];
        session.shown = session.opening.length;
        session.listed = 0;
    }
    postMessage(message.settled(run.status, run.handed));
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

// Writes a folded listing again, `listing` as its `fold-away` item gave it, and
// passes it to the page as it comes, in pieces of about MESSAGE_CHARACTERS.
function writeListing(module, { args, sent, ordinal }) {
    let seen = -1; // listings of the run so far
    let pieces = [];
    let characters = 0;
    const pass = () => {
        if (pieces.length > 0)
            postMessage(message.listed(pieces.join('')));
        pieces = [];
        characters = 0;
    };
    runProgram(module, args, newRun(sent, 0, (item) => {
        if (item.kind === 'open-fold') {
            ++seen;
        } else if (seen === ordinal && item.kind === 'fold-text') {
            pieces.push(item.text);
            characters += item.text.length;
            if (characters >= MESSAGE_CHARACTERS)
                pass();
        } else if (seen === ordinal && item.kind === 'close-fold') {
            throw new Enough();
        }
    }));
    pass();
    postMessage(message.listedAll());
}

onmessage = async ({ data }) => {
    let module;
    try {
        module = await program;
    } catch (failure) {
        postMessage(message.failure(failure.message));
        return;
    }
    switch (data.kind) {
    case 'start':
        Object.assign(session, { args: data.args, sent: [], shown: 0, opening: null, listed: 0 });
        answer(module);
        break;
    case 'send':
        session.sent.push(data.bytes);
        answer(module);
        break;
    case 'list':
        writeListing(module, data.listing);
        break;
    }
};
