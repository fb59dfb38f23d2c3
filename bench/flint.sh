#!/bin/bash
# The exact part beside FLINT's fmpq_mat_inv (Debian's libflint-dev, which
# this script installs when it is missing, through sudo for a user who is
# not root; FLINT is built into bench/flint_inverse.cpp alone, never into
# matinv). For n = 10, 20, 32, 50, 64 and 100, on random entries d.dd of
# either sign ("decimals") and integers -9..9 (fixed seeds, the same entries
# for both): the exact part's processor time (matinv -e less matinv on the
# same input: the solve, the texts and the relative error), FLINT's (the
# fmpq_mat_inv calls alone) and their ratio; then the exact part under Node
# (the WebAssembly build) and its ratio to the native time.
#
# An input holds the matrix `repeat` times, so that a run takes a tenth of a
# second or more whatever n; every time is per matrix, the least of $RUNS runs
# taken by turns (matinv, matinv -e, FLINT, then Node's two), so that all meet
# the same load on the machine, all on one processor. Node's engine optimizes
# a function once it has run often, so the repeated matrices show it
# optimized; a last table gives one matrix a run, as a person types it, at n =
# 64 and 100.
#
# Usage: bench/flint.sh [BUILD_DIR [WASM_BUILD_DIR]]
#   defaults: build and build-wasm (Node's columns are left out without its
#   matinv.wasm or node); RUNS=5, SIZES="10 20 32 50 64 100".
# Needs bash 5, python3 and g++.
set -euo pipefail

build=${1:-build}
wasm_build=${2:-build-wasm}
runs=${RUNS:-5}
sizes=${SIZES:-10 20 32 50 64 100}
here=$(dirname "$0")
program=$build/matinv
wasm=$wasm_build/matinv.wasm
if [ ! -x "$program" ]; then
    echo "bench/flint.sh: no $program; build it first" >&2
    exit 1
fi
# shellcheck source=measure.sh source-path=SCRIPTDIR
source "$here/measure.sh"

if [ ! -f /usr/include/flint/fmpq_mat.h ]; then
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    echo "+ $as_root apt-get install -y -q libflint-dev" >&2
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q libflint-dev >&2
fi
g++ -O2 -std=c++17 "$here/flint_inverse.cpp" -o "$work/flint_inverse" -lflint -lgmp
# Every run on one processor: where processors run at different speeds (a
# virtual machine's, big and little cores), a command would otherwise be
# timed on whichever it landed on, and Node's threads on others than the
# native program's.
pin=()
if command -v taskset >/dev/null; then
    first_cpu=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
    pin=(taskset -c "$first_cpu")
fi
node_runner=()
if [ -f "$wasm" ] && command -v node >/dev/null; then
    node_runner=(node --no-warnings "$here/../tools/wasi-run.mjs")
fi

# make_input N KIND REPEAT: the matrix REPEAT times, then 0.
make_input() {
    python3 - "$@" <<'PYTHON'
import random
import sys

n, kind, repeat = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
rng = random.Random(20240 + n + (kind == "integers"))
if kind == "decimals":
    entry = lambda: "%s%d.%02d" % (rng.choice(["", "-"]), rng.randint(1, 9), rng.randint(0, 99))
else:
    entry = lambda: str(rng.randint(-9, 9))
rows = ["%d" % n] + [" ".join(entry() for _ in range(n)) for _ in range(n)]
print("\n".join(rows * repeat))
print(0)
PYTHON
}

# The least processor time, in microseconds, of $runs runs of each command;
# the runs taken by turns. Commands are given as "name" and set in arrays.
least_cpu() {
    local name
    declare -gA best=()
    for _ in $(seq "$runs"); do
        for name in "$@"; do
            local -n command=$name
            local cpu
            if [ "$name" = flint ]; then
                cpu=$("${pin[@]}" "${command[@]}" <"$work/in")
            else
                read -r _ cpu < <(time_run "$work/in" /dev/null "${pin[@]}" "${command[@]}")
            fi
            if [ -z "${best[$name]:-}" ] || [ "$cpu" -lt "${best[$name]}" ]; then
                best[$name]=$cpu
            fi
        done
    done
}

# measure KIND N REPEAT [flint]: one line of the table.
measure() {
    local kind=$1 n=$2 repeat=$3
    make_input "$n" "$kind" "$repeat" >"$work/in"
    # shellcheck disable=SC2034 # used through least_cpu's name references
    plain=("$program") exact=("$program" --exact) flint=("$work/flint_inverse" "$repeat")
    local names=(plain exact)
    [ -z "${4:-}" ] || names+=(flint)
    if [ ${#node_runner[@]} -gt 0 ]; then
        # shellcheck disable=SC2034
        node_plain=("${node_runner[@]}" "$wasm") node_exact=("${node_runner[@]}" "$wasm" --exact)
        names+=(node_plain node_exact)
    fi
    least_cpu "${names[@]}"
    awk -v kind="$kind" -v n="$n" -v r="$repeat" -v p="${best[plain]}" -v e="${best[exact]}" \
        -v f="${best[flint]:-}" -v np="${best[node_plain]:-}" -v ne="${best[node_exact]:-}" 'BEGIN {
        part = (e - p) / r / 1000
        line = sprintf("%-9s %4d %6d | %14.3f", kind, n, r, part)
        if (f != "")
            line = line sprintf(" %12.3f %7.2f |", f / r / 1000, (e - p) / f)
        else
            line = line sprintf(" %12s %7s |", "", "")
        if (np != "") {
            node = (ne - np) / r / 1000
            line = line sprintf(" %14.3f %7.2f", node, node / part)
        }
        print line
    }'
}

printf '%-9s %4s %6s | %14s %12s %7s | %14s %7s\n' entries n repeat "exact part ms" "FLINT ms" ratio \
    "Node exact ms" "/native"
for kind in decimals integers; do
    for n in $sizes; do
        measure "$kind" "$n" $(((100000 + n * n - 1) / (n * n))) flint
    done
done
if [ ${#node_runner[@]} -gt 0 ]; then
    echo "one matrix a run:"
    for n in 64 100; do
        measure decimals "$n" 1
    done
fi
