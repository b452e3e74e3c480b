#!/bin/sh
# Installs what building and running need, builds the program and its data file (no tests),
# and starts it. The window needs a graphical session: without a display it says so before
# installing or building anything. A build folder already set up by the test command is built
# as it is.
set -eu
cd "$(dirname "$0")/.."
# QT_QPA_PLATFORM names another way to show the window (offscreen, vnc ...).
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # The program's own words when it finds no display.
    cat platform/widgets/nodisplay.txt >&2
    exit 1
fi
scripts/install-deps.sh program
[ -f build/CMakeCache.txt ] || cmake --preset program
cmake --build --preset program
exec build/bin/nenrin
