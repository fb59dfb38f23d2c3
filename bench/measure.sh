# The timing and the memory of one program run, and the input it inverts,
# for the benchmark scripts (bench/run.sh, bench/exact.sh, bench/flint.sh),
# which source this file. Sourcing it makes $work, a scratch folder that is
# removed when the script exits.
#
# A time is in microseconds: the wall time, read from bash's clock, which
# starts no process, and the processor time (user and system), which waiting
# for a core shared with other work does not swell. Needs bash 5.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs "$@" once from file $1 to file $2 (its errors are dropped) and prints
# "WALL CPU".
time_run() {
    local input=$1 output=$2
    shift 2
    local TIMEFORMAT="%3U %3S" start end user system
    start=${EPOCHREALTIME/[.,]/}
    { time "$@" <"$input" >"$output" 2>/dev/null; } 2>"$work/times"
    end=${EPOCHREALTIME/[.,]/}
    read -r user system <"$work/times"
    echo "$((end - start)) $((10#${user/[.,]/} * 1000 + 10#${system/[.,]/} * 1000))"
}

# Reads lines of "WALL CPU" and prints the least wall time and the least
# processor time, which may come from different runs; nothing without a
# line (a run failed), so that the caller's read fails and the script stops.
least() {
    awk 'NR == 1 || $1 < wall { wall = $1 }
         NR == 1 || $2 < cpu { cpu = $2 }
         END { if (NR > 0) print wall, cpu }'
}

# Runs "$@" $3 times from file $1 to file $2 and prints the least "WALL CPU".
least_times() {
    local input=$1 output=$2 count=$3
    shift 3
    for _ in $(seq "$count"); do
        time_run "$input" "$output" "$@"
    done | least
}

# The peak resident memory of "$@" from file $1, in KB, or "-" without GNU
# time (/usr/bin/time).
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

# Writes the input of one inversion: n ($1), then n rows of random entries
# (seeded by n, so that every run gets the same matrix), then 0 to end the
# program. The entries ($2): "uniform", uniform in [-10, 10) with four
# decimals; "digits", three-digit decimals d.dd with either sign.
make_input() {
    python3 - "$1" "$2" <<'PYTHON'
import random
import sys

n = int(sys.argv[1])
rng = random.Random(20240 + n)


def entry():
    if sys.argv[2] == "uniform":
        return "%.4f" % rng.uniform(-10, 10)
    return "%s%d.%02d" % (rng.choice(["", "-"]), rng.randint(1, 9), rng.randint(0, 99))


print(n)
for _ in range(n):
    print(" ".join(entry() for _ in range(n)))
print(0)
PYTHON
}
