// One run of matinv.wasm on the input sent, for worker.js: its reads hand the
// pieces sent over one read at a time, as a terminal hands over a line, and
// stop the run where the program asks for more than was sent; its writes
// pass on, item by item (parts.js's), only what the page does not show yet.
import { flushOutput, newParts, readOutput } from './parts.js';
import * as message from './protocol.js';
import { runCommand } from './wasi.js';

// The bytes of the end of the output a run keeps: more than any prompt.
const TAIL_BYTES = 256;

// Thrown from the read that asks for more than was sent, and by a listener
// that has had all it wants of a run.
class WaitingForInput {}
export class Enough {}

// The state of one run of the program on `sent` (as worker.js's session.sent), whose
// output beyond its first `shown` bytes goes to `listen` item by item
// (readOutput's items, and `error` items); `listen` may throw Enough to stop
// the run.
export function newRun(sent, shown, listen) {
    return {
        sent,
        shown,
        listen,
        piece: 0, // the piece of `sent` to hand over next
        offset: 0, // and its first byte not yet handed over
        handed: 0, // bytes of input handed over
        lastHanded: null, // the last of them
        written: 0, // bytes of output written
        opening: null, // what it wrote before its first read, once it has read
        tail: new Uint8Array(), // the end of what it wrote last to one stream: all of it before its first read
        tailFd: 0, // that stream
        parts: newParts(),
        // Each write is decoded as it comes, a character split between two
        // writes kept for the next: a line of ASCII stays a string of one
        // byte a character, and making them takes a tenth of the time of
        // decoding the megabytes of a listing in one go.
        decoders: { 1: new TextDecoder(), 2: new TextDecoder() },
        status: null, // as the page is told it in `settled`
    };
}

// The program's read of standard input. A read that may not wait gets only
// what is left of a piece already begun: what a terminal still holds of the
// line or paste being read. Whatever was sent after it was typed after the
// program last waited.
function readInput(run, maxBytes, nonBlocking) {
    run.opening ??= new Uint8Array(run.tail);
    flushOutput(run.parts, run.listen);
    if (nonBlocking && run.offset === 0)
        return null;
    if (run.piece === run.sent.length)
        throw new WaitingForInput();
    const bytes = run.sent[run.piece];
    if (bytes === null) {
        ++run.piece;
        return new Uint8Array();
    }
    const part = bytes.subarray(run.offset, run.offset + maxBytes);
    run.offset += part.length;
    if (run.offset === bytes.length) {
        ++run.piece;
        run.offset = 0;
    }
    run.handed += part.length;
    run.lastHanded = part[part.length - 1] ?? run.lastHanded;
    return part;
}

// Keeps the end of the output, and everything before the first read: the
// banner and the prompt.
function keepTail(run, fd, bytes) {
    if (run.opening !== null && bytes.length >= TAIL_BYTES) {
        run.tail = bytes.slice(-TAIL_BYTES);
    } else {
        const kept = fd === run.tailFd ? run.tail : new Uint8Array();
        const tail = new Uint8Array(kept.length + bytes.length);
        tail.set(kept);
        tail.set(bytes, kept.length);
        run.tail = run.opening !== null ? tail.slice(-TAIL_BYTES) : tail;
    }
    run.tailFd = fd;
}

// The program's write to standard output (fd 1) or error (2): what the page
// does not show yet goes to the listener.
function writeOutput(run, fd, bytes) {
    keepTail(run, fd, bytes);
    const unseen = bytes.subarray(Math.min(bytes.length, Math.max(0, run.shown - run.written)));
    run.written += bytes.length;
    if (unseen.length === 0)
        return;
    const text = run.decoders[fd].decode(unseen, { stream: true });
    if (fd === 1) {
        readOutput(run.parts, text, run.listen);
    } else {
        flushOutput(run.parts, run.listen);
        run.listen(message.error(text));
    }
}

// Runs the program with `args` until it ends, waits for input it was not
// sent, or its listener has had enough; gives `run` with its status set.
export function runProgram(module, args, run) {
    try {
        run.status = runCommand(module, {
            name: 'matinv',
            args,
            // A UTF-8 locale: the program writes its Chinese to a terminal in UTF-8.
            env: { LANG: 'C.UTF-8' },
            read: (maxBytes, nonBlocking) => readInput(run, maxBytes, nonBlocking),
            write: (fd, bytes) => writeOutput(run, fd, bytes),
        });
        flushOutput(run.parts, run.listen);
    } catch (thrown) {
        if (thrown instanceof WebAssembly.RuntimeError)
            run.status = 'trap';
        else if (!(thrown instanceof WaitingForInput || thrown instanceof Enough))
            throw thrown;
    }
    return run;
}
