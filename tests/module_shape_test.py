#!/usr/bin/env python3
"""The WebAssembly modules keep the program's functions apart: `_start` only
calls main, and no function is long. An engine replaces a function's code
with its optimised code only between calls, never while it runs; a pass that
inlined the dialogue into `_start` (as binaryen does to every function with
one caller) left its loops unoptimised for the whole run.

    tests/module_shape_test.py WASM_OBJDUMP MODULE.wasm...

The sizes come from wabt's wasm-objdump, which lists each body's size in the
code section, exported functions by their export names.
"""
import re
import subprocess
import sys

START_MAX = 64  # bytes of `_start`'s body: a call or two
FUNCTION_MAX = 16384  # bytes of any body; the longest is below 7,000

BODY = re.compile(r"^ - func\[\d+\] size=(\d+)(?: <(.*)>)?$")


def body_sizes(objdump, module):
    """Each function body's size, and `_start`'s (None when not found)."""
    details = subprocess.run([objdump, "-x", module], check=True, capture_output=True,
                             text=True).stdout
    code = details[details.index("\nCode[") + 1:]
    sizes = []
    start = None
    for line in code.splitlines()[1:]:
        match = BODY.match(line)
        if not match:
            break
        sizes.append(int(match.group(1)))
        if match.group(2) == "_start":
            start = sizes[-1]
    return sizes, start


def main():
    objdump, *modules = sys.argv[1:]
    failed = False
    for module in modules:
        sizes, start = body_sizes(objdump, module)
        fine = start is not None and start <= START_MAX and max(sizes) <= FUNCTION_MAX
        print(f"{'ok' if fine else 'FAILED'}  {module}: _start {start} bytes, the longest body "
              f"{max(sizes)} bytes, {len(sizes)} functions")
        failed = failed or not fine
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
