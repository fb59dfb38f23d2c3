#!/bin/sh
# Runs the program on CASE.in, with the arguments in CASE.args if there is one
# (words parted by blanks), and compares, byte for byte, its standard output
# with CASE.out, its standard error with CASE.err (empty when absent) and its
# exit status with CASE.status (0 when absent). A difference is shown as a
# diff of the texts decoded from GBK. A case with a CASE.tex is run with
# "--latex doc.tex" after its arguments, in a folder of its own (a relative
# path, which WASI's runner reaches through its preopened working folder),
# and the document is compared with CASE.tex too; an empty CASE.tex and
# --rewrite begin a new one.
#
# With --rewrite, after a change to the program's output made on purpose (a
# text edited in src/text/texts.txt), it runs each case given and writes what
# the program gives as the case's expected files: CASE.out, CASE.err when not
# empty and CASE.status when not 0, removing the others. It names each case
# whose files changed. Read the change decoded from GBK before committing it:
#   sh tests/transcript.sh --rewrite build/matinv tests/transcripts/*/*.in
#   git diff --no-textconv --text tests/transcripts | iconv -c -f GBK -t UTF-8
# (a case whose arguments ask for UTF-8, -u, reads right without the iconv).
#
# Usage: transcript.sh PROGRAM CASE.in
#        transcript.sh --rewrite PROGRAM CASE.in...

# $1 made absolute, when it is a relative path.
absolute() {
    case $1 in
    /*) echo "$1" ;;
    */*) echo "$PWD/$1" ;;
    *) echo "$1" ;;
    esac
}

# Runs PROGRAM ($1) on the case $2 (CASE without .in), its standard output
# into $3/out and its standard error into $3/err, its document, for a case
# with one, into $3/doc/doc.tex; its exit status in $status.
run_case() {
    arguments=
    [ -f "$2.args" ] && arguments=$(cat "$2.args")
    if [ -f "$2.tex" ]; then
        rm -rf "$3/doc" && mkdir "$3/doc"
        runner=$(absolute "$1") case_path=$(absolute "$2")
        # shellcheck disable=SC2086 # the arguments are words
        (cd "$3/doc" && "$runner" $arguments --latex doc.tex <"$case_path.in" >"$3/out" 2>"$3/err")
    else
        # shellcheck disable=SC2086 # the arguments are words
        "$1" $arguments <"$2.in" >"$3/out" 2>"$3/err"
    fi
    status=$?
}

# Makes the expected file $2 hold the bytes of $1 (expect) or be absent
# (absent); sets changed=1 when it was otherwise.
expect() {
    cmp -s "$1" "$2" && return
    cp "$1" "$2"
    changed=1
}
absent() {
    [ -f "$1" ] || return
    rm "$1"
    changed=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$1" = --rewrite ]; then
    program=$2
    shift 2
    count=0
    for input; do
        base=${input%.in}
        run_case "$program" "$base" "$work"
        # The shell's own statuses: the program never ran.
        if [ "$status" = 126 ] || [ "$status" = 127 ]; then
            cat "$work/err"
            echo "$program did not run (status $status): nothing rewritten for $base"
            exit 2
        fi
        changed=0
        expect "$work/out" "$base.out"
        [ -f "$base.tex" ] && expect "$work/doc/doc.tex" "$base.tex"
        if [ -s "$work/err" ]; then
            expect "$work/err" "$base.err"
        else
            absent "$base.err"
        fi
        if [ "$status" != 0 ]; then
            echo "$status" >"$work/status"
            expect "$work/status" "$base.status"
        else
            absent "$base.status"
        fi
        if [ "$changed" = 1 ]; then
            echo "rewritten: $base"
            count=$((count + 1))
        fi
    done
    echo "$count of $# cases rewritten"
    exit 0
fi

program=$1
base=${2%.in}
run_case "$program" "$base" "$work"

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
if [ -f "$base.tex" ] && ! cmp -s "$base.tex" "$work/doc/doc.tex"; then
    echo "the document differs (expected, actual):"
    diff "$base.tex" "$work/doc/doc.tex" | head -40
    failed=1
fi
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    failed=1
fi
exit $failed
