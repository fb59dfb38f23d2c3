#!/bin/bash
# Whole-program benchmark: inverts random n x n matrices (n = 50, 100, 200,
# 400, fixed seed) with every step listed, from a file to a file, and sets
# the time beside that of cat copying the same bytes from a file to a file,
# the two run by turns so that both meet the same load on the machine. Then,
# at n = 200, beside bench/plain_listing (the same dialogue written with
# std::cout and std::endl), and the WebAssembly build under Node at n = 100.
#
# Each time is the least of $RUNS runs ($PLAIN_RUNS for the plain program,
# which takes seconds; 0 leaves it out): the wall time, and the processor
# time (user and system), which waiting for a core shared with other work
# does not swell. Absolute times swing on a shared machine; the ratios
# within one run of this script hold better, those of processor time best.
#
# Usage: bench/run.sh [BUILD_DIR [WASM_BUILD_DIR]]
#   defaults: build and build-wasm; RUNS=5, PLAIN_RUNS=3,
#   SIZES="50 100 200 400"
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
# shellcheck source=measure.sh source-path=SCRIPTDIR
source "$(dirname "$0")/measure.sh"

printf '%4s %10s %8s | %-26s | %-15s | %-13s | %s\n' n values MB \
    "matinv: wall s, ns/val, cpu" "cat: wall, cpu" "ratio: wall, cpu" "peak memory"
for n in $sizes; do
    make_input "$n" uniform >"$work/in"
    # The output, then matinv and cat by turns, one run each at a time.
    "$program" <"$work/in" >"$work/listing"
    rm -f "$work/program_times" "$work/cat_times"
    for _ in $(seq "$runs"); do
        time_run "$work/in" "$work/out" "$program" >>"$work/program_times"
        time_run "$work/listing" "$work/out" cat >>"$work/cat_times"
    done
    read -r program_wall program_cpu < <(least <"$work/program_times")
    read -r cat_wall cat_cpu < <(least <"$work/cat_times")
    bytes=$(stat -c %s "$work/listing")
    # Each of the 2(n-1) step listings has n x 2n values, the result n x n.
    values=$((4 * n * n * (n - 1) + n * n))
    kb=$(peak_kb "$work/in" "$program")
    awk -v n="$n" -v values="$values" -v bytes="$bytes" -v pw="$program_wall" \
        -v pc="$program_cpu" -v cw="$cat_wall" -v cc="$cat_cpu" -v kb="$kb" 'BEGIN {
        printf "%4d %10d %8.1f | %7.3f %7.2f %8.3f | %6.3f %6.3f | %5.2fx %5.2fx | %s KB\n",
            n, values, bytes / 1e6, pw / 1e6, pw * 1e3 / values, pc / 1e6, cw / 1e6, cc / 1e6,
            pw / cw, (cc > 0 ? pc / cc : 0), kb
    }'
    # The plain program's line, printed below the table.
    if [ "$n" = 200 ] && [ "$plain_runs" -gt 0 ]; then
        read -r plain_wall plain_cpu < <(least_times "$work/in" "$work/out" "$plain_runs" "$plain")
        same="the same bytes"
        cmp -s "$work/out" "$work/listing" || same="OUTPUT DIFFERS"
        plain_line=$(awk -v w="$plain_wall" -v c="$plain_cpu" -v pw="$program_wall" \
            -v pc="$program_cpu" -v same="$same" 'BEGIN {
            printf "n = 200, std::cout and std::endl: %.3f s wall, %.3f s cpu: %.1fx and %.1fx matinv (%s)\n",
                w / 1e6, c / 1e6, w / pw, c / pc, same
        }')
    fi
    rm -f "$work/listing" "$work/out"
done
if [ -n "${plain_line:-}" ]; then
    echo "$plain_line"
fi

module=$wasm_build/matinv.wasm
if [ ! -f "$module" ]; then
    echo "n = 100 under Node: skipped, $module is absent"
elif ! command -v node >/dev/null; then
    echo "n = 100 under Node: skipped, node is absent"
else
    make_input 100 uniform >"$work/in"
    read -r node_wall node_cpu < <(least_times "$work/in" "$work/out" "$runs" \
        node --no-warnings "$tools/wasi-run.mjs" "$module")
    awk -v w="$node_wall" -v c="$node_cpu" -v bytes="$(stat -c %s "$work/out")" 'BEGIN {
        printf "n = 100 under Node: %.3f s wall, %.3f s cpu for %.1f MB\n", w / 1e6, c / 1e6,
            bytes / 1e6
    }'
fi
