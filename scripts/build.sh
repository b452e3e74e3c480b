#!/bin/sh
# Configures and builds into build/, tests and benchmarks included.
set -eu
cd "$(dirname "$0")/.."
cmake --preset default
cmake --build --preset default
