#!/bin/sh
# Runs a Windows program under 64-bit wine for CTest: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -eu
WINEPREFIX=$1
shift
# Without this, Debian's wine prints hints about 32-bit support and its own chatter on stderr.
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
mkdir -p "$WINEPREFIX"

# A run that finds no server starts one, and wine's helper processes, which hold the run's
# standard output open for seconds after it ends (and make the prefix on the first run). So the
# server and its helpers are started here first, once, with no streams of ours and without the
# lock's descriptor, which they would otherwise hold for good. A server that stays up for a minute
# serves the runs that follow; when one is up already, wineserver exits with status 2.
(
    flock 9
    if /usr/lib/wine/wineserver64 -p60 </dev/null >/dev/null 2>&1 9>&-; then
        /usr/lib/wine/wine64 wineboot --init </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>"$WINEPREFIX.lock"

exec /usr/lib/wine/wine64 "$@"
