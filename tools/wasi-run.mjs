// Runs a WASI preview1 command such as matinv.wasm under Node's built-in WASI,
// with this process's standard streams, arguments and environment, and ends
// with the module's exit status:
//   node --no-warnings tools/wasi-run.mjs build-wasm/matinv.wasm [ARGUMENT...]
import { readFileSync, writeSync } from 'node:fs';
import { basename } from 'node:path';
import { setFlagsFromString } from 'node:v8';

// Node's notice that WASI is experimental, like any warning of Node's own, is
// not the program's: standard error is to carry nothing but what the module
// writes. --no-warnings does that; this does it when the option is left out.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');

// Node 20 makes the module's calls into WASI "fast API calls", during which
// no garbage collection may happen. Yet a write can start one once the
// module's memory has grown (that memory counts against the heap), and Node
// then aborts or crashes: seen at dimension 3000 under Node 20.20. The
// ordinary calls are safe, and the cost of one is nothing beside a write.
setFlagsFromString('--no-turbo-fast-api-calls');

// What a shell reports for a program that aborts (128 + SIGABRT): a trap in
// the module is a crash, never to be taken for one of its own statuses.
const trapStatus = 134;

const [path, ...args] = process.argv.slice(2);
if (path === undefined) {
    writeSync(2, 'usage: node --no-warnings wasi-run.mjs PROGRAM.wasm [ARGUMENT...]\n');
    process.exit(2);
}

// Standard input, output and error stay untouched by Node (process.stdin and
// the like are never opened), so the module reads and writes descriptors 0,
// 1 and 2 as they were given: a terminal stays blocking and a terminal.
// The working folder is preopened as ".", where wasi-libc looks up a
// relative path: "--latex out.tex" writes out.tex there, as natively.
const wasi = new WASI({
    version: 'preview1',
    args: [basename(path, '.wasm'), ...args],
    env: process.env,
    preopens: { '.': process.cwd() },
    returnOnExit: true,
});
const module = new WebAssembly.Module(readFileSync(path));
const instance = new WebAssembly.Instance(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
});
try {
    process.exitCode = wasi.start(instance) ?? 0;
} catch (error) {
    if (!(error instanceof WebAssembly.RuntimeError))
        throw error;
    writeSync(2, `${basename(path)}: ${error.message}\n`);
    process.exitCode = trapStatus;
}
