#!/bin/bash
# Whole-program benchmark: inverts random n x n matrices (n = 50, 100, 200,
# fixed seed) with every step listed, writing to /dev/null and to a file, and
# sets the time beside that of cat copying the same output to /dev/null.
# Prints, per n: the values printed, the output size, the minimum wall time
# of the runs, time per printed value, MB/s, and peak memory.
#
# Usage: bench/run.sh [PROGRAM]   (default build/matinv; RUNS=9 by default)
# Needs python3 and GNU time (/usr/bin/time; Debian package "time").
set -euo pipefail

program=${1:-build/matinv}
runs=${RUNS:-9}
if [ ! -x /usr/bin/time ]; then
    echo "bench/run.sh needs GNU time: apt-get install time" >&2
    exit 1
fi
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

# Runs "$@" with standard input $input and output $output $runs times and
# sets best_ns to the least wall time; then once more under GNU time and sets
# peak_kb to its peak resident memory.
measure() {
    best_ns=
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" <"$input" >"$output"
        end=$(date +%s%N)
        if [ -z "$best_ns" ] || ((end - start < best_ns)); then
            best_ns=$((end - start))
        fi
    done
    /usr/bin/time -f %M -o "$work/memory" "$@" <"$input" >"$output"
    peak_kb=$(cat "$work/memory")
}

printf '%4s %10s %9s | %-28s | %-16s | %-15s | %s\n' n values MB \
    "to /dev/null: s, ns/value, MB/s" "to a file: s, MB/s" "cat: s, ratio" "peak memory"
for n in 50 100 200; do
    make_input "$n" >"$work/in"
    # Each of the 2(n-1) step listings has n x 2n values, the result n x n.
    values=$((4 * n * n * (n - 1) + n * n))
    input=$work/in

    output=$work/out
    measure "$program"
    file_ns=$best_ns
    bytes=$(stat -c %s "$work/out")

    output=/dev/null
    measure "$program"
    null_ns=$best_ns
    null_kb=$peak_kb

    input=$work/out
    measure cat
    cat_ns=$best_ns

    awk -v n="$n" -v values="$values" -v bytes="$bytes" -v null_ns="$null_ns" \
        -v file_ns="$file_ns" -v cat_ns="$cat_ns" -v kb="$null_kb" 'BEGIN {
        printf "%4d %10d %9.1f | %7.3f %8.2f %10.0f | %7.3f %8.0f | %7.3f %6.1fx | %d KB\n",
            n, values, bytes / 1e6,
            null_ns / 1e9, null_ns / values, bytes / 1e6 / (null_ns / 1e9),
            file_ns / 1e9, bytes / 1e6 / (file_ns / 1e9),
            cat_ns / 1e9, null_ns / cat_ns, kb
    }'
done
