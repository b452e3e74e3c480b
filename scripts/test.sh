#!/bin/sh
# Installs what is missing, checks the formatting, builds, and runs every test: the test suite,
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, a short run of every
# fuzz target, and the Windows build's suites under Wine.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh
ctest --preset default

cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers
ctest --preset sanitizers

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

scripts/build-windows.sh
ctest --preset windows-x64
ctest --preset windows-x86
