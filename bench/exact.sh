#!/bin/bash
# Benchmark of the exact part (--exact): inverts a random n x n matrix of
# three-digit decimals (d.dd with either sign, fixed seed) with and without
# the exact part, for n = 10, 50 and the largest dimension it is made for,
# writing to /dev/null. Prints, per n: the least wall time of the runs
# without and with it, the exact part's own time (the difference), and the
# peak memory of each.
#
# Usage: bench/exact.sh [PROGRAM [RUNNER...]]   (default build/matinv; RUNS=7)
# A RUNNER runs the program, e.g. bench/exact.sh build-wasm/matinv.wasm node
# --no-warnings tools/wasi-run.mjs. Needs python3 and GNU time (apt-get
# install time).
set -euo pipefail

program=${1:-build/matinv}
shift || true
runner=("$@")
runs=${RUNS:-7}
if [ ! -x /usr/bin/time ]; then
    echo "bench/exact.sh needs GNU time: apt-get install time" >&2
    exit 1
fi
bound=$(sed -n 's/.*exact_dimension_max = \([0-9]*\);.*/\1/p' "$(dirname "$0")/../src/exact/exact_part.h")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_input() {
    python3 - "$1" <<'PYTHON'
import random
import sys

n = int(sys.argv[1])
rng = random.Random(20240 + n)
print(n)
for _ in range(n):
    print(" ".join("%s%d.%02d" % (rng.choice(["", "-"]), rng.randint(1, 9), rng.randint(0, 99))
                   for _ in range(n)))
print(0)
PYTHON
}

# Runs the program with the arguments "$@" $runs times and sets best_ns to
# the least wall time; then once more under GNU time and sets peak_kb.
measure() {
    best_ns=
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "${runner[@]}" "$program" "$@" <"$work/in" >/dev/null
        end=$(date +%s%N)
        if [ -z "$best_ns" ] || ((end - start < best_ns)); then
            best_ns=$((end - start))
        fi
    done
    /usr/bin/time -f %M -o "$work/memory" "${runner[@]}" "$program" "$@" <"$work/in" >/dev/null
    peak_kb=$(cat "$work/memory")
}

printf '%4s | %-22s | %-22s | %s\n' n "listing: s, peak memory" "with --exact: s, peak" \
    "exact part: s"
for n in 10 50 "$bound"; do
    make_input "$n" >"$work/in"
    measure
    plain_ns=$best_ns plain_kb=$peak_kb
    measure --exact
    awk -v n="$n" -v plain="$plain_ns" -v exact="$best_ns" -v plain_kb="$plain_kb" \
        -v exact_kb="$peak_kb" 'BEGIN {
        printf "%4d | %8.3f %10d KB | %8.3f %10d KB | %8.3f\n",
            n, plain / 1e9, plain_kb, exact / 1e9, exact_kb, (exact - plain) / 1e9
    }'
done
