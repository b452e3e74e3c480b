#!/bin/sh
# Configures and builds into build/ (tests included).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DNENRIN_BENCHMARKS=ON
cmake --build build
