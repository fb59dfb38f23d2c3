// The WebAssembly modules keep the program's functions apart: `_start` only
// calls main, and no function is long. An engine replaces a function's code
// with its optimised code only between calls, never while it runs; a pass
// that inlined the dialogue into `_start` (as binaryen does to every function
// with one caller) left its loops unoptimised for the whole run.
//   node tests/module_shape_test.mjs MODULE.wasm...
import { readFileSync } from 'node:fs';

const START_MAX = 64; // bytes of `_start`'s body: a call or two
const FUNCTION_MAX = 16384; // bytes of any body; the longest is below 7,000

// An unsigned LEB128 number at `at`: [value, the offset after it].
function unsigned(bytes, at) {
    let value = 0;
    let scale = 1;
    let byte;
    do {
        byte = bytes[at++];
        value += (byte & 0x7f) * scale;
        scale *= 128;
    } while (byte & 0x80);
    return [value, at];
}

// Past a name (a length and its bytes).
function skipName(bytes, at) {
    const [length, next] = unsigned(bytes, at);
    return next + length;
}

// Past a table's or a memory's limits.
function skipLimits(bytes, at) {
    const flags = bytes[at];
    let next = unsigned(bytes, at + 1)[1];
    if (flags & 1)
        next = unsigned(bytes, next)[1];
    return next;
}

// The imported functions' count, the function index of the `_start` export
// and the size of each function body, from the module's sections.
function shape(bytes) {
    const found = { importedFunctions: 0, start: -1, bodies: [] };
    for (let at = 8; at < bytes.length;) {
        const id = bytes[at];
        const [size, contents] = unsigned(bytes, at + 1);
        let [count, p] = id === 2 || id === 7 || id === 10 ? unsigned(bytes, contents) : [0, contents];
        for (let i = 0; i < count; i++) {
            if (id === 2) { // imports: module name, field name, kind, description
                p = skipName(bytes, skipName(bytes, p));
                const kind = bytes[p++];
                if (kind === 0) {
                    found.importedFunctions++;
                    p = unsigned(bytes, p)[1];
                } else if (kind === 1) {
                    p = skipLimits(bytes, p + 1);
                } else if (kind === 2) {
                    p = skipLimits(bytes, p);
                } else {
                    p += 2; // a global's type and mutability
                }
            } else if (id === 7) { // exports: name, kind, index
                const [length, name] = unsigned(bytes, p);
                const exported = bytes.subarray(name, name + length).toString();
                const kind = bytes[name + length];
                let index;
                [index, p] = unsigned(bytes, name + length + 1);
                if (kind === 0 && exported === '_start')
                    found.start = index;
            } else { // code: each body's size, then the body
                let length;
                [length, p] = unsigned(bytes, p);
                found.bodies.push(length);
                p += length;
            }
        }
        at = contents + size;
    }
    return found;
}

let failed = false;
for (const file of process.argv.slice(2)) {
    const { importedFunctions, start, bodies } = shape(readFileSync(file));
    const startSize = bodies[start - importedFunctions];
    const longest = Math.max(...bodies);
    const fine = startSize !== undefined && startSize <= START_MAX && longest <= FUNCTION_MAX;
    console.log(`${fine ? 'ok' : 'FAILED'}  ${file}: _start ${startSize} bytes, the longest body ` +
                `${longest} bytes, ${bodies.length} functions`);
    failed ||= !fine;
}
process.exitCode = failed ? 1 : 0;
