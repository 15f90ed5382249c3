#!/bin/sh
# Runs a Windows program under 64-bit wine, in a wine prefix that it makes when there is none:
#   wine-run.sh WINE64 WINESERVER PREFIX PROGRAM [ARGUMENT...]
# The toolchain file finds WINE64 and WINESERVER and hands them to CTest with the prefix.
set -eu
wine64=$1
wineserver=$2
WINEPREFIX=$3
shift 3
for tool in "$wine64" "$wineserver"; do
    command -v "$tool" >/dev/null || { echo "wine-run.sh: $tool not found" >&2; exit 127; }
done
# Without this, Debian's wine prints hints about 32-bit support and its own chatter on stderr.
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
mkdir -p "$WINEPREFIX"

# A run that finds no server starts one, and wine's helper processes, which hold the run's
# standard output open for seconds after it ends (and make the prefix on the first run). So the
# server and its helpers are started here first, once, with no streams of ours and without the
# lock's descriptor, which they would otherwise hold for good. A server that stays up for a minute
# serves the runs that follow. When one is up already, Debian's wineserver script exits with
# status 2 (its binary wineserver64, called without the script's -p0, exits with 0 instead).
(
    flock 9
    if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine64" wineboot --init </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>"$WINEPREFIX.lock"

# Even so, a run can start a helper that outlives it (seen when runs start in parallel on a fresh
# server), and CTest would wait for it on the run's pipes. So the run writes to files, handed on
# when it ends.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
"$wine64" "$@" </dev/null >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
