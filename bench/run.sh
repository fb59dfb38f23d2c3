#!/bin/bash
# Whole-program benchmark: inverts random n x n matrices (n = 50, 100, 200,
# 400, fixed seed) with every step listed, from a file to a file, and sets
# the time beside that of cat copying the same bytes from a file to a file,
# the two run by turns so that both meet the same load on the machine. Then,
# at n = 200, beside bench/plain_listing (the same dialogue written with
# std::cout and std::endl), and the WebAssembly build under Node at n = 100.
# Every time is the least wall time of $RUNS runs (3 for the plain program,
# which takes seconds); the absolute times swing on a shared machine, the
# ratios within one run of this script hold better.
#
# Usage: bench/run.sh [BUILD_DIR [WASM_BUILD_DIR]]
#   defaults: build and build-wasm; RUNS=5, SIZES="50 100 200 400"
# Needs bash 5 and python3; GNU time (/usr/bin/time) for the peak memory.
set -euo pipefail

build=${1:-build}
wasm_build=${2:-build-wasm}
runs=${RUNS:-5}
plain_runs=${PLAIN_RUNS:-3}
sizes=${SIZES:-50 100 200 400}
program=$build/matinv
plain=$build/bench/plain_listing
tools=$(dirname "$0")/../tools
for file in "$program" "$plain"; do
    if [ ! -x "$file" ]; then
        echo "bench/run.sh: $file is missing; build $build first" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The input: n, then n rows of entries uniform in [-10, 10) with four
# decimals, then 0 to end the program.
make_input() {
    python3 - "$1" <<'PYTHON'
import random
import sys

n = int(sys.argv[1])
rng = random.Random(20240 + n)
print(n)
for _ in range(n):
    print(" ".join("%.4f" % rng.uniform(-10, 10) for _ in range(n)))
print(0)
PYTHON
}

# Runs "$@" once from file $1 to file $2 and prints its wall time in
# microseconds (bash's clock: no process is started to read it).
wall_us() {
    local input=$1 output=$2
    shift 2
    local start=${EPOCHREALTIME/[.,]/}
    "$@" <"$input" >"$output"
    local end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
}

# The lesser of two times, the second possibly not yet set.
least() {
    if [ -z "$2" ] || (($1 < $2)); then echo "$1"; else echo "$2"; fi
}

# The peak resident memory of "$@" from file $1, in KB, or "-" without GNU
# time.
peak_kb() {
    local input=$1
    shift
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M -o "$work/memory" "$@" <"$input" >/dev/null
        cat "$work/memory"
    else
        echo -
    fi
}

printf '%4s %10s %8s | %-17s | %-8s %-6s | %s\n' n values MB "matinv: s, ns/val" \
    "cat: s" ratio "peak memory"
for n in $sizes; do
    make_input "$n" >"$work/in"
    program_us= cat_us=
    for _ in $(seq "$runs"); do
        program_us=$(least "$(wall_us "$work/in" "$work/out" "$program")" "$program_us")
        cat_us=$(least "$(wall_us "$work/out" "$work/copy" cat)" "$cat_us")
    done
    bytes=$(stat -c %s "$work/out")
    # Each of the 2(n-1) step listings has n x 2n values, the result n x n.
    values=$((4 * n * n * (n - 1) + n * n))
    kb=$(peak_kb "$work/in" "$program")
    awk -v n="$n" -v values="$values" -v bytes="$bytes" -v program_us="$program_us" \
        -v cat_us="$cat_us" -v kb="$kb" 'BEGIN {
        printf "%4d %10d %8.1f | %7.3f %9.2f | %8.3f %5.2fx | %s KB\n", n, values,
            bytes / 1e6, program_us / 1e6, program_us * 1e3 / values, cat_us / 1e6,
            program_us / cat_us, kb
    }'
    if [ "$n" = 200 ]; then
        cp "$work/in" "$work/in200"
        program200_us=$program_us
        mv "$work/out" "$work/out200"
    fi
    rm -f "$work/out" "$work/copy"
done

if [ -n "${program200_us:-}" ]; then
    plain_us=
    for _ in $(seq "$plain_runs"); do
        plain_us=$(least "$(wall_us "$work/in200" "$work/plain" "$plain")" "$plain_us")
    done
    same="the same bytes"
    cmp -s "$work/plain" "$work/out200" || same="OUTPUT DIFFERS"
    awk -v plain_us="$plain_us" -v program_us="$program200_us" -v same="$same" 'BEGIN {
        printf "n = 200, std::cout and std::endl: %.3f s, %.1fx the time of matinv (%s)\n",
            plain_us / 1e6, plain_us / program_us, same
    }'
    rm -f "$work/plain" "$work/out200"
fi

module=$wasm_build/matinv.wasm
if [ ! -f "$module" ]; then
    echo "n = 100 under Node: skipped, $module is absent"
elif ! command -v node >/dev/null; then
    echo "n = 100 under Node: skipped, node is absent"
else
    make_input 100 >"$work/in"
    node_us=
    for _ in $(seq "$runs"); do
        node_us=$(least "$(wall_us "$work/in" "$work/out" \
            node --no-warnings "$tools/wasi-run.mjs" "$module")" "$node_us")
    done
    awk -v node_us="$node_us" -v bytes="$(stat -c %s "$work/out")" 'BEGIN {
        printf "n = 100 under Node: %.3f s wall for %.1f MB\n", node_us / 1e6, bytes / 1e6
    }'
fi
