// The few WASI calls matinv.wasm makes, for a browser page: standard input,
// output and error are a terminal, the arguments and the environment are the
// ones given, and there are no files. Anything else the module imports
// answers "not supported".

const SUCCESS = 0;
const AGAIN = 6;
const BADF = 8;
const NOSYS = 52;
const SPIPE = 70;

const CHARACTER_DEVICE = 2; // fdstat and filestat filetype of a terminal
const FDFLAG_NONBLOCK = 1 << 2;
const RIGHT_FD_READ = 1n << 1n;
const RIGHT_FD_WRITE = 1n << 6n;

// Thrown through the module by proc_exit; runCommand turns it into a status.
class Exit {
    constructor(status) {
        this.status = status;
    }
}

// Runs a WASI command module once, synchronously, from its start to its end.
//   name:  the program's name, its first argument
//   args:  the arguments after it
//   env:   the environment, as an object of names and values
//   read:  (maxBytes, nonBlocking) => Uint8Array of at most maxBytes bytes
//          of standard input, empty at the end of input; when nonBlocking,
//          null if nothing is waiting to be read. It may throw to stop the
//          run, and runCommand passes that throw on to its caller
//   write: (fd, bytes) => void for fd 1 and 2; `bytes` is a view into the
//          module's memory, valid only during the call
// Returns the exit status; a trap of the module is thrown as the engine's
// WebAssembly.RuntimeError.
export function runCommand(module, { name, args = [], env, read, write }) {
    let memory; // the module's own, which it exports, once it is instantiated
    const view = () => new DataView(memory.buffer);
    const heap = () => new Uint8Array(memory.buffer);
    const flags = [0, 0, 0]; // of standard input, output and error
    const encoder = new TextEncoder();
    const argv = [name, ...args].map((arg) => encoder.encode(`${arg}\0`));
    const environ = Object.entries(env).map(([variable, value]) => encoder.encode(`${variable}=${value}\0`));

    // Each iovec is a pointer and a length, eight bytes in all.
    function* iovecs(at, count) {
        for (let i = 0; i < count; ++i) {
            const base = view().getUint32(at + 8 * i, true);
            const length = view().getUint32(at + 8 * i + 4, true);
            yield heap().subarray(base, base + length);
        }
    }

    // The count and the bytes of a list of strings (the arguments or the
    // environment), then the strings themselves and a pointer to each.
    function sizes(list, countAt, sizeAt) {
        view().setUint32(countAt, list.length, true);
        view().setUint32(sizeAt, list.reduce((sum, entry) => sum + entry.length, 0), true);
        return SUCCESS;
    }
    function strings(list, pointersAt, textAt) {
        for (const [i, entry] of list.entries()) {
            view().setUint32(pointersAt + 4 * i, textAt, true);
            heap().set(entry, textAt);
            textAt += entry.length;
        }
        return SUCCESS;
    }

    const calls = {
        fd_write(fd, iovs, count, writtenAt) {
            if (fd !== 1 && fd !== 2)
                return BADF;
            let total = 0;
            for (const buffer of iovecs(iovs, count)) {
                write(fd, buffer);
                total += buffer.length;
            }
            view().setUint32(writtenAt, total, true);
            return SUCCESS;
        },
        // Like a terminal, one read hands over at most what one call of
        // `read` gives, however much room the module offers.
        fd_read(fd, iovs, count, readAt) {
            if (fd !== 0)
                return BADF;
            const room = [...iovecs(iovs, count)].find((buffer) => buffer.length > 0);
            const got = room ? read(room.length, (flags[0] & FDFLAG_NONBLOCK) !== 0) : new Uint8Array();
            if (got === null)
                return AGAIN;
            room?.set(got);
            view().setUint32(readAt, got.length, true);
            return SUCCESS;
        },
        // Standard input, output and error are character devices without
        // seek rights: wasi-libc's isatty takes them for a terminal.
        fd_fdstat_get(fd, statAt) {
            if (fd > 2)
                return BADF;
            heap().fill(0, statAt, statAt + 24);
            view().setUint8(statAt, CHARACTER_DEVICE);
            view().setUint16(statAt + 2, flags[fd], true);
            view().setBigUint64(statAt + 8, fd === 0 ? RIGHT_FD_READ : RIGHT_FD_WRITE, true);
            return SUCCESS;
        },
        // The three streams are one terminal, the page: the same character
        // device, so that the program knows its messages follow the typing.
        fd_filestat_get(fd, statAt) {
            if (fd > 2)
                return BADF;
            heap().fill(0, statAt, statAt + 64);
            view().setUint8(statAt + 16, CHARACTER_DEVICE);
            return SUCCESS;
        },
        // Only the non-blocking flag has a meaning here, and only for reads.
        fd_fdstat_set_flags(fd, newFlags) {
            if (fd > 2)
                return BADF;
            flags[fd] = newFlags;
            return SUCCESS;
        },
        fd_seek() {
            return SPIPE;
        },
        // No directory is opened to the module.
        fd_prestat_get() {
            return BADF;
        },
        fd_close(fd) {
            return fd <= 2 ? SUCCESS : BADF;
        },
        args_sizes_get: (countAt, sizeAt) => sizes(argv, countAt, sizeAt),
        args_get: (pointersAt, textAt) => strings(argv, pointersAt, textAt),
        environ_sizes_get: (countAt, sizeAt) => sizes(environ, countAt, sizeAt),
        environ_get: (pointersAt, textAt) => strings(environ, pointersAt, textAt),
        proc_exit(status) {
            throw new Exit(status);
        },
    };

    const imports = {};
    for (const { module: namespace, name: call } of WebAssembly.Module.imports(module))
        (imports[namespace] ??= {})[call] = calls[call] ?? (() => NOSYS);
    const instance = new WebAssembly.Instance(module, imports);
    memory = instance.exports.memory;
    try {
        instance.exports._start();
        return 0;
    } catch (thrown) {
        if (thrown instanceof Exit)
            return thrown.status;
        throw thrown;
    }
}
