#!/bin/bash
# Benchmark of the fraction part (--fractions): inverts random n x n matrices
# (fixed seeds) with and without it, writing to /dev/null, for n = 5, 10 and
# the largest dimension it is made for, of three kinds of entries: three-digit
# decimals (d.dd with either sign), typed fractions (two-digit numerators
# over one-digit denominators), and the worst it admits, decimals as long as
# the size bound lets them be at that dimension. Prints, per case: the least
# wall time and the least processor time (user and system) of the runs
# without and with it, and the fraction part's own processor time (the
# difference).
#
# Usage: bench/fractions.sh [PROGRAM [RUNNER...]]   (default build/matinv; RUNS=5)
# A RUNNER runs the program, e.g. bench/fractions.sh build-wasm/matinv.wasm node
# --no-warnings tools/wasi-run.mjs. Needs python3.
set -euo pipefail

program=${1:-build/matinv}
shift || true
runner=("$@")
runs=${RUNS:-5}
header=$(dirname "$0")/../src/fractions/fraction_part.h
bound=$(sed -n 's/.*fractions_dimension_max = \([0-9]*\);.*/\1/p' "$header")
# shellcheck source=measure.sh source-path=SCRIPTDIR
source "$(dirname "$0")/measure.sh"

# An input of one n x n matrix of `kind` (decimals, fractions, or long: decimals
# of `digits` significant digits).
make_input() {
    python3 - "$@" <<'PYTHON'
import random
import sys

n, kind, digits = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
rng = random.Random(20240 + n)


def entry():
    sign = rng.choice(["", "-"])
    if kind == "fractions":
        return "%s%d/%d" % (sign, rng.randint(10, 99), rng.randint(2, 9))
    return "%s%d.%s" % (sign, rng.randint(1, 9),
                        "".join(str(rng.randint(0, 9)) for _ in range(digits - 1)))


print(n)
for _ in range(n):
    print(" ".join(entry() for _ in range(n)))
print(0)
PYTHON
}

# The most significant digits of an entry that keep n x n decimals within the
# size bound: fraction_number_bits (src/rational/estimate.cpp) for such a matrix is
# 2 n (1 + log2(n) / 2 + digits log2(10)) bits.
longest_digits() {
    local bits
    bits=$(sed -n 's/.*fractions_number_bits_max = \([0-9]*\);.*/\1/p' "$header")
    awk -v n="$1" -v b="$bits" 'BEGIN {
        d = int((b / (2 * n) - 1 - log(n) / log(2) / 2) / (log(10) / log(2)))
        print d
    }'
}

# The least wall and processor times, in microseconds, of $runs runs with
# the arguments "$@".
measure() {
    least_times "$work/in" /dev/null "$runs" "${runner[@]}" "$program" "$@"
}

printf '%4s %-10s | %-19s | %-19s | %s\n' n entries "listing: wall, cpu" \
    "with -f: wall, cpu" "fraction part: cpu s"
for n in 5 10 "$bound"; do
    cases=("decimals 3" "fractions 0")
    [ "$n" = "$bound" ] && cases+=("long $(longest_digits "$n")")
    for case in "${cases[@]}"; do
        read -r kind digits <<<"$case"
        make_input "$n" "$kind" "$digits" >"$work/in"
        read -r plain_wall plain_cpu < <(measure)
        read -r wall cpu < <(measure --fractions)
        label=$kind
        [ "$kind" = long ] && label="long ($digits)"
        awk -v n="$n" -v k="$label" -v pw="$plain_wall" -v pc="$plain_cpu" -v w="$wall" \
            -v c="$cpu" 'BEGIN {
            printf "%4d %-10s | %8.3f %8.3f   | %8.3f %8.3f   | %8.3f\n",
                n, k, pw / 1e6, pc / 1e6, w / 1e6, c / 1e6, (c - pc) / 1e6
        }'
    done
done
