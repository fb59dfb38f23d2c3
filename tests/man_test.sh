#!/bin/sh
# The manual pages render without a single warning, through groff and through
# man. Exits 77, which CTest counts as skipped, where groff is not installed.
# Usage: man_test.sh PAGE...
if ! command -v groff >/dev/null; then
    echo "groff is not installed: the manual pages are not checked"
    exit 77
fi
failed=0
# complain WHAT OUTPUT: fails the test when OUTPUT, what WHAT wrote to
# standard error, is not empty.
complain() {
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2"
        failed=1
    fi
}
for page in "$@"; do
    complain "groff $page" "$(groff -k -T utf8 -man -ww -z "$page" 2>&1)"
    if command -v man >/dev/null; then
        complain "man -l $page" \
            "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)"
    fi
done
[ $failed = 0 ] && echo "$# pages render without a warning"
exit $failed
