#!/bin/sh
# tools/packages.sh, which README's commands begin with, on a PATH of stubs:
# there g++, CMake, Python, groff, man and TeX are missing, `id` says who runs it,
# and apt-get and sudo only note how they were called. The headers are
# looked for in a folder of the test's own (MATINV_INCLUDE): empty, as on a
# bare machine, or holding Boost's and GoogleTest's. One case a line.
# Usage: packages_test.sh SCRIPT
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

bare="$work/bare"
headers="$work/headers"
mkdir -p "$bare" "$headers/boost/multiprecision" "$headers/gtest"
touch "$headers/boost/multiprecision/cpp_int.hpp" "$headers/gtest/gtest.h"

# stubs UID WITH...: a folder of stubs in which `id -u` prints UID, and each
# of WITH (apt-get, sudo) notes its arguments in $work/calls.
stubs() {
    bin="$work/bin_$1_$(echo "$2" | tr ' ' _)"
    mkdir -p "$bin"
    ln -sf "$(command -v env)" "$bin/env"
    printf '#!/bin/sh\necho %s\n' "$1" >"$bin/id"
    for stub in $2; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$stub" "$work" >"$bin/$stub"
    done
    chmod +x "$bin"/*
    echo "$bin"
}

# check NAME UID WITH WHAT INCLUDE STATUS CALLS: runs the script for WHAT on
# the stubs, with the headers in INCLUDE, and compares its status and the
# stubs' calls (a file).
check() {
    rm -f "$work/calls"
    touch "$work/calls"
    PATH=$(stubs "$2" "$3") MATINV_INCLUDE=$5 /bin/sh "$script" "$4" >"$work/out" 2>&1
    actual=$?
    if [ "$actual" = "$6" ] && cmp -s "$7" "$work/calls"; then
        echo "ok   $1"
    else
        echo "FAIL $1: status $actual, expected $6; it wrote, then the calls:"
        cat "$work/out" "$work/calls"
        failed=1
    fi
}

printf '%s\n' "apt-get update -q" "apt-get install -y -q g++ cmake libboost-dev" >"$work/as_root"
printf '%s\n' "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q" \
    "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q g++ cmake libboost-dev" \
    >"$work/with_sudo"
printf '%s\n' "apt-get update -q" \
    "apt-get install -y -q g++ cmake libboost-dev libgtest-dev python3 groff-base man-db texlive-xetex texlive-lang-chinese poppler-utils" \
    >"$work/for_tests"
printf '%s\n' "apt-get update -q" "apt-get install -y -q g++ cmake" >"$work/headers_there"
printf '%s\n' "apt-get update -q" \
    "apt-get install -y -q g++ cmake python3 groff-base man-db texlive-xetex texlive-lang-chinese poppler-utils" \
    >"$work/tests_headers_there"

#     name                  uid  stubs          what    include    status calls
check root_installs         0    "apt-get"      program "$bare"    0 "$work/as_root"
check user_through_sudo     1000 "apt-get sudo" program "$bare"    0 "$work/with_sudo"
check user_without_sudo     1000 "apt-get"      program "$bare"    1 /dev/null
check off_debian            0    ""             program "$bare"    1 /dev/null
check tests_need_more       0    "apt-get"      tests   "$bare"    0 "$work/for_tests"
check headers_there         0    "apt-get"      program "$headers" 0 "$work/headers_there"
check tests_headers_there   0    "apt-get"      tests   "$headers" 0 "$work/tests_headers_there"
check no_such_purpose       0    "apt-get"      all     "$bare"    2 /dev/null

# What it runs is printed first, and off Debian the packages are named.
PATH=$(stubs 0 "") MATINV_INCLUDE=$bare /bin/sh "$script" program >"$work/out" 2>&1
if grep -q "g++ cmake libboost-dev" "$work/out"; then
    echo "ok   off_debian_names_the_packages"
else
    echo "FAIL off_debian_names_the_packages:"
    cat "$work/out"
    failed=1
fi
PATH=$(stubs 0 "apt-get") MATINV_INCLUDE=$bare /bin/sh "$script" program >"$work/out" 2>&1
if grep -qx "+ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q g++ cmake libboost-dev" \
    "$work/out"; then
    echo "ok   prints_what_it_runs"
else
    echo "FAIL prints_what_it_runs:"
    cat "$work/out"
    failed=1
fi
exit $failed
