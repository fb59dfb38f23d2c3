#!/bin/sh
# Runs the Windows build of the program under Wine and hands back its
# standard output and standard error with each CR LF turned into LF, so that
# the transcripts of the Linux build apply to it byte for byte. A line end
# that is not CR LF is reported on standard error, which fails the transcript.
#
# Two ends of a run are Wine's, never the program's, and are named on
# standard error by a line that begins "windows_run.sh:", for CI's rerun
# policy (.ci/wine_policy.py) to find:
# - a status other than 0 with nothing on standard error: every way out of
#   the program with such a status writes a message there;
# - no end after `deadline` seconds: the run is stopped, so that a hung Wine
#   fails its test rather than holding up the whole run.
# Usage: windows_run.sh WINE PROGRAM.exe <input
deadline=120
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout -k 10 $deadline env WINEDEBUG=-all "$@" >"$work/out" 2>"$work/err"
status=$?

# Writes FILE with CR LF turned into LF to standard output, and complains when
# not every LF of FILE came after a CR.
to_lf() {
    LC_ALL=C sed 's/\r$//' "$1" >"$1.lf"
    removed=$(($(wc -c <"$1") - $(wc -c <"$1.lf")))
    line_ends=$(tr -cd '\n' <"$1" | wc -c)
    [ "$removed" -eq "$line_ends" ] || echo "$2: $line_ends line ends, $removed of them CR LF" >&2
    cat "$1.lf"
}

to_lf "$work/out" "standard output"
to_lf "$work/err" "standard error" >&2
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "windows_run.sh: timed out after $deadline s, stopped" >&2
elif [ $status -ne 0 ] && [ ! -s "$work/err" ]; then
    echo "windows_run.sh: status $status with no message, $(wc -c <"$work/out") bytes of output" >&2
fi
exit $status
