#!/bin/sh
# Installs what building and running need, builds the program and its data file (no tests),
# and starts it. A build folder already set up by the test command is built as it is.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh program
[ -f build/CMakeCache.txt ] || cmake --preset program
cmake --build --preset program
exec build/bin/nenrin
