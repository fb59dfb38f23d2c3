#!/bin/sh
# Readies the Wine prefix and begins the Wine session that every other test
# then runs in. The program that begins a session is the parent of Wine's own
# session processes (services, the driver host, explorer): they keep its
# standard output and error, and report their own crashes there, until the
# session ends.
# Usage: wine_start.sh WINESERVER WINE LOG
wineserver=$1
wine=$2
log=$3

# The server stays a minute past its last program (3 seconds by default), so
# that no gap between tests ends the session and no test begins another. It
# fails, harmlessly, when a server already runs for the prefix.
"$wineserver" -p60 2>/dev/null

# The session's output goes to a log: a test would fail on it, and CTest would
# wait for its end.
if ! "$wine" wineboot >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
