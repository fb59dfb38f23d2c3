#!/bin/bash
# Benchmark of the exact part (--exact): inverts a random n x n matrix of
# three-digit decimals (d.dd with either sign, fixed seed) with and without
# the exact part, for n = 10, 50 and the largest dimension it is made for,
# writing to /dev/null. Prints, per n: the least wall time and the least
# processor time (user and system) of the runs without and with it, the
# exact part's own times (the differences), and the peak memory of each.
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
# shellcheck source=measure.sh source-path=SCRIPTDIR
source "$(dirname "$0")/measure.sh"

# Runs the program with the arguments "$@" $runs times and sets wall and
# cpu to the least wall and processor time, in microseconds; then once more
# under GNU time and sets kb to the peak memory.
measure() {
    read -r wall cpu < <(least_times "$work/in" /dev/null "$runs" "${runner[@]}" "$program" "$@")
    kb=$(peak_kb "$work/in" "${runner[@]}" "$program" "$@")
}

printf '%4s | %-31s | %-31s | %s\n' n "listing: wall s, cpu s, peak" \
    "with --exact: wall, cpu, peak" "exact part: wall, cpu"
for n in 10 50 "$bound"; do
    make_input "$n" digits >"$work/in"
    measure
    plain_wall=$wall plain_cpu=$cpu plain_kb=$kb
    measure --exact
    awk -v n="$n" -v pw="$plain_wall" -v pc="$plain_cpu" -v pk="$plain_kb" -v ew="$wall" \
        -v ec="$cpu" -v ek="$kb" 'BEGIN {
        printf "%4d | %8.3f %8.3f %10d KB | %8.3f %8.3f %10d KB | %8.3f %8.3f\n",
            n, pw / 1e6, pc / 1e6, pk, ew / 1e6, ec / 1e6, ek, (ew - pw) / 1e6, (ec - pc) / 1e6
    }'
done
