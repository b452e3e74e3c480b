#!/bin/sh
# Fails when a C++ source file of the repository is not formatted as .clang-format says,
# showing each difference. Fix them with clang-format -i on the files named.
set -eu
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every source file is formatted."
