#!/bin/sh
# Runs a Windows program of the build under Wine (64-bit), headless, in a Wine prefix of its own
# (made on first use, which takes about 20 s) with one wineserver kept running across runs, so
# that each later run starts in a fraction of a second. NENRIN_WINEPREFIX names another prefix.
# The program writes to files that are then copied out: Wine's services, started by the first
# program that needs them, would otherwise hold the caller's output open after the program ended.
set -eu
prefix=${NENRIN_WINEPREFIX:-${TMPDIR:-/tmp}/nenrin-wine-$(id -u)}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# One run makes the prefix; the others wait for it. The lock is not handed down: the wineserver
# and the services live on after the run.
(
    flock 9
    /usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null 9>&- || true
    [ -f "$prefix/system.reg" ] || /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 </dev/null 9>&-
) 9>"$prefix.lock"
status=0
/usr/lib/wine/wine64 "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
