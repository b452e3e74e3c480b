#!/bin/sh
# Builds the Windows programs with MinGW-w64, for 64-bit (build-windows-x64/) and 32-bit
# (build-windows-x86/) Windows, and the zip of each, nenrin-<version>-windows-<x64|x86>.zip in
# its build folder. The programs that write the generated sources run here: they come from the
# Linux build in build/, configured first when it is not there yet.
set -eu
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake --preset program >/dev/null
cmake --build build --target cp932_tablegen fold_tablegen character_tablegen generate_lunisolar encode_era_file
for preset in windows-x64 windows-x86; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
ls build-windows-x64/nenrin-*-windows-x64.zip build-windows-x86/nenrin-*-windows-x86.zip
