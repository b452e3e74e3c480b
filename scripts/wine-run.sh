#!/bin/sh
# Runs a Windows program of the build under Wine (64-bit), headless, in a Wine prefix of its own
# (made on first use, which takes about 20 s) with one wineserver kept running across runs, so
# that each later run starts in a fraction of a second. NENRIN_WINEPREFIX names another prefix.
set -eu
prefix=${NENRIN_WINEPREFIX:-${TMPDIR:-/tmp}/nenrin-wine-$(id -u)}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
# One run makes the prefix; the others wait for it.
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
fi
/usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
flock -u 9
exec /usr/lib/wine/wine64 "$@"
