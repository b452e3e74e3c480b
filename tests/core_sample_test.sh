#!/bin/sh
# The core alone as a program: core_sample links neither Qt nor ICU, reads the shipped era data
# file and prints the conversions of a few years; a bad year and a missing file are errors.
set -eu
program=$1
datafile=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

libraries=$(ldd "$program")
if printf '%s\n' "$libraries" | grep -Eiq 'libQt|libicu'; then
    fail "core_sample links Qt or ICU: $libraries"
fi

expected='-660年: 神武天皇元年、辛酉（かのととり）、神武天皇元年 → 紀元前660年
645年: 大化元年、乙巳（きのとみ）、大化元年 → 645年
1989年: 平成元年、己巳（つちのとみ）、平成元年 → 1989年
2019年: 令和元年、己亥（つちのとい）、令和元年 → 2019年'
output=$("$program" "$datafile" -660 645 1989 2019) || fail "core_sample failed on the shipped file"
[ "$(printf '%s\n' "$output" | tail -n +2)" = "$expected" ] || fail "conversions: $output"
printf '%s\n' "$output" | head -1 | grep -q ': 年号 [0-9][0-9]* 件$' || fail "first line: $output"

status=0
message=$("$program" "$datafile" x 2>&1) || status=$?
[ "$status" -eq 2 ] && [ "$message" = "core_sample: x は年ではありません" ] ||
    fail "a bad year: status $status, $message"

status=0
message=$("$program" /nonexistent/JapCalData.dat 2>&1) || status=$?
[ "$status" -eq 1 ] && printf '%s\n' "$message" | grep -q '/nonexistent/JapCalData.dat を読めません' ||
    fail "a missing file: status $status, $message"

[ "$failures" -eq 0 ] && echo "all core sample checks passed"
exit "$failures"
