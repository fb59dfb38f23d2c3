#!/bin/sh
# Runs the program on CASE.in, with the arguments in CASE.args if there is one
# (words parted by blanks), and compares, byte for byte, its standard output
# with CASE.out, its standard error with CASE.err (empty when absent) and its
# exit status with CASE.status (0 when absent). A difference is shown as a
# diff of the texts decoded from GBK.
# Usage: transcript.sh PROGRAM CASE.in
program=$1
base=${2%.in}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arguments=
[ -f "$base.args" ] && arguments=$(cat "$base.args")
# shellcheck disable=SC2086 # the arguments are words
"$program" $arguments <"$base.in" >"$work/out" 2>"$work/err"
status=$?

expected_status=0
[ -f "$base.status" ] && expected_status=$(cat "$base.status")
[ -f "$base.err" ] && cp "$base.err" "$work/expected_err" || : >"$work/expected_err"

show() { iconv -f GBK -t UTF-8 "$1" 2>/dev/null || cat "$1"; }
failed=0
if ! cmp -s "$base.out" "$work/out"; then
    echo "standard output differs (expected, actual):"
    show "$base.out" >"$work/a"
    show "$work/out" >"$work/b"
    diff "$work/a" "$work/b" | head -40
    cmp "$base.out" "$work/out"
    failed=1
fi
if ! cmp -s "$work/expected_err" "$work/err"; then
    echo "standard error differs (expected, actual):"
    diff "$work/expected_err" "$work/err"
    failed=1
fi
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    failed=1
fi
exit $failed
