#!/bin/sh
# The long soak: ACTIONS random user actions (default 100000) from SEED (default 1215) on the
# real windows, each checked against the test's own model of the program.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
NENRIN_SOAK_ACTIONS=${ACTIONS:-100000} NENRIN_SOAK_SEED=${SEED:-1215} QT_QPA_PLATFORM=offscreen build/tests/soak_test
