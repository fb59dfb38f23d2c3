#!/bin/sh
# Runs the Windows build of the program under Wine and hands back its
# standard output and standard error with each CR LF turned into LF, so that
# the transcripts of the Linux build apply to it byte for byte. A line end
# that is not CR LF is reported on standard error, which fails the transcript.
# Usage: windows_run.sh WINE PROGRAM.exe <input
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

WINEDEBUG=-all "$@" >"$work/out" 2>"$work/err"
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
exit $status
