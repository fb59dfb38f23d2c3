// Runs matinv.wasm for the page, away from the page's own thread, so that a
// long listing never holds up scrolling or typing.
//
// The program reads its input with blocking reads, a browser hands input over
// in events. The two meet by running the program afresh, from its start, on
// everything sent so far, each time something is sent: the run stops where
// the program asks for more than was sent, and only the output beyond what
// the page already shows goes back to it. This rests on the program being
// deterministic: its output for the first k pieces of input is the start of
// its output for k + 1. It keeps the program's code and module the same as on
// every other platform, and needs no server headers.
//
// Messages from the page: { start: true, exact } to start the program anew,
// with --exact when `exact` is true, or { send: bytes } with one piece of
// input (a line, or a paste) as a Uint8Array, null for the end of input.
// Each also carries the page's `generation`, the count of its starts, and is
// answered, in order and with the same generation, with
// { output: [[fd, [text, ...]], ...], status }, the text of consecutive
// writes to one stream in slices, status null while the program waits
// for input and 'trap' when it crashed (a WebAssembly trap), or with
// { failure: text } when the program cannot be loaded.
import { runCommand } from './wasi.js';

const program = fetch('matinv.wasm').then((response) => {
    if (!response.ok)
        throw new Error(`matinv.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
}).then((bytes) => WebAssembly.compile(bytes));

let sent = []; // every piece sent since the start; null for the end of input
let shown = 0; // bytes of the program's output the page already has
let exact = false; // the program runs with --exact

// Thrown from the read that asks for more than was sent.
class WaitingForInput {}

// The texts joined into slices of at least SLICE_CHARACTERS, the last
// shorter: few enough to pass to the page quickly, each small enough for the
// page to show without holding up scrolling or typing.
const SLICE_CHARACTERS = 1 << 16;
function slices(texts) {
    const joined = [];
    for (let first = 0; first < texts.length;) {
        let last = first;
        let characters = 0;
        while (last < texts.length && characters < SLICE_CHARACTERS)
            characters += texts[last++].length;
        joined.push(texts.slice(first, last).join(''));
        first = last;
    }
    return joined;
}

// Runs the program on everything sent; returns its new output and its exit
// status, null when it waits for input.
function run(module) {
    let piece = 0; // the piece of `sent` to hand over next
    let offset = 0; // and its first byte not yet handed over
    let written = 0; // bytes the program has written in this run
    const fresh = []; // output beyond `shown`: [fd, [text, ...]], in order
    // Each write is decoded as it comes, a character split between two
    // writes kept for the next: a line of ASCII stays a string of one byte a
    // character, and making them takes a tenth of the time of decoding the
    // megabytes of a listing in one go.
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };

    // A read that may not wait gets only what is left of a piece already
    // begun: what a terminal still holds of the line or paste being read.
    // Whatever was sent after it was typed after the program last waited.
    function read(maxBytes, nonBlocking) {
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
        return part;
    }

    function write(fd, bytes) {
        const unseen = bytes.subarray(Math.min(bytes.length, Math.max(0, shown - written)));
        written += bytes.length;
        if (unseen.length === 0)
            return;
        const text = decoders[fd].decode(unseen, { stream: true });
        const last = fresh[fresh.length - 1];
        if (last && last[0] === fd)
            last[1].push(text);
        else
            fresh.push([fd, [text]]);
    }

    let status = null;
    try {
        // A UTF-8 locale: the program writes its Chinese to a terminal in UTF-8.
        status = runCommand(module, {
            name: 'matinv', args: exact ? ['--exact'] : [], env: { LANG: 'C.UTF-8' }, read, write,
        });
    } catch (thrown) {
        if (thrown instanceof WebAssembly.RuntimeError)
            status = 'trap';
        else if (!(thrown instanceof WaitingForInput))
            throw thrown;
    }
    shown = written;
    return { output: fresh.map(([fd, texts]) => [fd, slices(texts)]), status };
}

onmessage = async ({ data }) => {
    let module;
    try {
        module = await program;
    } catch (failure) {
        postMessage({ failure: failure.message });
        return;
    }
    if (data.start) {
        sent = [];
        shown = 0;
        exact = data.exact;
    } else {
        sent.push(data.send);
    }
    postMessage({ ...run(module), generation: data.generation });
};
