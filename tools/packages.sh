#!/bin/sh
# Installs the Debian packages this machine lacks for building matinv
# (`program`) or for building it and running its native tests (`tests`), and
# nothing when all are there. It prints each command it runs; a user who is
# not root runs them through sudo. Off Debian (no apt-get) it names what to
# install and stops with status 1, as it does when it cannot become root.
set -eu

# Where Debian's packages put the headers looked for below; a test points it
# at a folder of its own, to see what a bare machine would be given.
include=${MATINV_INCLUDE:-/usr/include}

case "${1:-}" in
program | tests) ;;
*)
    echo "usage: sh tools/packages.sh program|tests" >&2
    exit 2
    ;;
esac

missing=""
# need PACKAGE COMMAND...: PACKAGE is missing when COMMAND fails.
need() {
    package=$1
    shift
    "$@" >/dev/null 2>&1 || missing="$missing $package"
}
need g++ command -v g++
need cmake command -v cmake
# Boost.Multiprecision's header-only integers, for the exact part.
need libboost-dev test -f "$include/boost/multiprecision/cpp_int.hpp"
if [ "$1" = tests ]; then
    need libgtest-dev test -f "$include/gtest/gtest.h"
    need python3 command -v python3
    # The manual pages' test: it is skipped without groff.
    need groff-base command -v groff
    need man-db command -v man
    # The documents' test: it is skipped without xelatex, ctex or pdftotext.
    need texlive-xetex command -v xelatex
    need texlive-lang-chinese kpsewhich ctexart.cls
    need poppler-utils command -v pdftotext
fi
[ -n "$missing" ] || exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "matinv needs these packages (Debian's names):$missing." >&2
    echo "Elsewhere: Boost's headers are boost-devel (Fedora), boost (Arch, Homebrew);" \
        "GoogleTest is gtest-devel (Fedora), gtest (Arch) or googletest (Homebrew)." >&2
    exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "matinv needs:$missing; as root: apt-get install$missing" >&2
    exit 1
fi

# run COMMAND...: prints COMMAND, then runs it.
run() {
    echo "+ $*" >&2
    "$@"
}
run $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086 # one word a package
run $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
