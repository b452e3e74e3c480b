#!/bin/sh
# The layers' guard on a small project of its own: a core target (the default) that includes a
# Qt or ICU header does not compile, one that links Qt does not configure, and a target that
# names the front-end layer may do both.
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# project NAME SOURCE CMAKE-LINES: a project of one library whose file is SOURCE.
project() {
    mkdir -p "$work/$1"
    printf '%s\n' "$2" >"$work/$1/probe.cpp"
    cat >"$work/$1/CMakeLists.txt" <<EOF2
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core)
include($source/cmake/NenrinLayers.cmake)
add_subdirectory(lib)
nenrin_check_layers(lib)
EOF2
    mkdir -p "$work/$1/lib"
    mv "$work/$1/probe.cpp" "$work/$1/lib/"
    printf 'add_library(probe STATIC probe.cpp)\n%s\n' "$3" >"$work/$1/lib/CMakeLists.txt"
}
configures() { cmake -S "$work/$1" -B "$work/$1/build" -G Ninja >"$work/$1.log" 2>&1; }
builds() { configures "$1" && cmake --build "$work/$1/build" >>"$work/$1.log" 2>&1; }

qtIncludes='target_include_directories(probe PRIVATE $<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>)'

project plain 'int probe() { return 1; }' ''
builds plain || fail "a core target of standard C++ does not build: $(tail -5 "$work/plain.log")"

project qtheader '#include <QString>
int probe() { return 1; }' "$qtIncludes"
if builds qtheader; then
    fail "a Qt header in a core target compiled"
elif ! grep -q 'poisoned' "$work/qtheader.log"; then
    fail "a Qt header in a core target failed for another reason: $(tail -5 "$work/qtheader.log")"
fi

project icuheader '#include <unicode/uchar.h>
int probe() { return 1; }' ''
if builds icuheader; then
    fail "an ICU header in a core target compiled"
elif ! grep -q 'poisoned' "$work/icuheader.log"; then
    fail "an ICU header in a core target failed for another reason: $(tail -5 "$work/icuheader.log")"
fi

project qtlink 'int probe() { return 1; }' 'target_link_libraries(probe PRIVATE Qt6::Core)'
if configures qtlink; then
    fail "a core target that links Qt configured"
elif ! grep -q 'probe is standard C++ alone, but links Qt6::Core' "$work/qtlink.log"; then
    fail "a core target that links Qt failed for another reason: $(tail -5 "$work/qtlink.log")"
fi

project frontend '#include <QString>
int probe() { return QString().size(); }' 'target_link_libraries(probe PRIVATE Qt6::Core)
nenrin_layer(front_end probe)'
builds frontend || fail "a front-end target on Qt does not build: $(tail -5 "$work/frontend.log")"

[ "$failures" -eq 0 ] && echo "all layer guard checks passed"
exit "$failures"
