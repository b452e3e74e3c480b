#!/bin/sh
# Builds the benchmarks in Release and prints a table of figures: start-up time and peak memory
# against a bare Qt window, start-up with the worst era data files of the largest size read (the
# shortest lines, so the most eras; one name of millions of letters; readings in romaji), and
# the cost of single user events for the shipped era table and generated tables of 10,000 and
# 100,000 eras, and nenrin-conv's lines per second and start-up. RUNS sets the start-up runs
# (default 15).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for package in libbenchmark-dev hyperfine time; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y "$package"
done
runs=${RUNS:-15}

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

# One folder per table, each with the programs beside their data folder.
make_table() { # NAME, then the UTF-8 source or nothing for the shipped file
    mkdir -p "$work/$1/data"
    cp build-bench/bench/startup_bench build-bench/bin/nenrin "$work/$1/"
    if [ $# -eq 1 ]; then
        cp build-bench/bin/data/JapCalData.dat build-bench/bin/data/JapCalStart.dat "$work/$1/data/"
    else
        build-bench/data/encode_era_file "$2" "$work/$1/data/JapCalData.dat"
    fi
}
generate() { # COUNT FILE: eras in ascending years, with unique names and readings
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%d,年号%d,ねんごう%d\n", i - n / 2, i, i }' >"$2"
}
make_table shipped
for count in 10000 100000; do
    generate "$count" "$work/$count.csv"
    make_table "$count" "$work/$count.csv"
done

# The worst files of the largest size that the program reads, written as bytes (ASCII is the
# same in code page 932), each exactly that size.
limit=$((4 << 20))
worst() { # NAME, then the bytes on standard input
    mkdir -p "$work/$1/data"
    cp build-bench/bench/startup_bench build-bench/bin/nenrin "$work/$1/"
    head -c "$limit" >"$work/$1/data/JapCalData.dat"
    [ "$(wc -c <"$work/$1/data/JapCalData.dat")" -eq "$limit" ]
}
# The most eras: the shortest line that reads (four bytes, the reading a letter that the picker
# reads as romaji) and a one-byte line end, the last line without one.
awk -v n="$limit" 'BEGIN { for (i = 0; i + 5 <= n; i += 5) printf "0,,a\n"; printf "0,,a" }' | worst shortest
# One era, its name a single run of letters.
awk -v n="$limit" 'BEGIN { printf "0,"; for (i = 0; i < n - 4; i++) printf "x"; printf ",a" }' | worst longname
# Names and readings of random romaji syllables, which the picker reads as kana; the last line's
# reading fills the file up.
awk -v n="$limit" 'BEGIN {
    srand(1)
    m = split("ka ki ku ke ko sa shi su se so ta chi tsu te to na ni nu ne no ha hi fu he ho " \
        "ma mi mu me mo ya yu yo ra ri ru re ro wa n ga gi gu ge go za ji zu ze zo ba bi bu be " \
        "bo pa pi pu pe po kyo sho cho ryo", s, " ")
    for (i = 0; ; i++) {
        name = ""; reading = ""
        for (k = 0; k < 6; k++) name = name s[int(rand() * m) + 1]
        for (k = 0; k < 14; k++) reading = reading s[int(rand() * m) + 1]
        line = i "," name "," reading "\n"
        if (size + length(line) > n - 64) break
        size += length(line); printf "%s", line
    }
    printf "0,,"; for (k = size + 3; k < n; k++) printf "a"
}' | worst romaji

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"

echo "Start-up: $runs runs of each under Xvfb" >&2
hyperfine --style none --warmup 3 --runs "$runs" --export-json "$work/startup.json" \
    -n bare build-bench/bench/bare_qt_bench \
    -n shipped "$work/shipped/startup_bench" \
    -n 100000 "$work/100000/startup_bench" \
    -n shortest "$work/shortest/startup_bench" \
    -n longname "$work/longname/startup_bench" \
    -n romaji "$work/romaji/startup_bench" >&2

peak() { # peak resident memory in KiB, the median of five runs
    for i in 1 2 3 4 5; do
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p
}
{
    echo "bare $(peak build-bench/bench/bare_qt_bench)"
    echo "shipped $(peak "$work/shipped/startup_bench")"
    echo "100000 $(peak "$work/100000/startup_bench")"
    for name in shortest longname romaji; do
        echo "$name $(peak "$work/$name/startup_bench")"
    done
} >"$work/memory.txt"

echo "Events, in process on the offscreen platform" >&2
NENRIN_BENCH_TABLES="shipped=$work/shipped,10000=$work/10000,100000=$work/100000" QT_QPA_PLATFORM=offscreen \
    build-bench/bench/events_bench --benchmark_format=json --benchmark_out="$work/events.json" \
    --benchmark_out_format=json ${BENCHMARK_ARGS:-} >/dev/null

echo "nenrin-conv: 1,000,000 mixed lines in process and through the command, start-up for one argument" >&2
build-bench/bench/conv_bench build-bench/bin/data --write "$work/lines.txt" --json "$work/conv.json" >&2
hyperfine --style none --warmup 3 --runs "$runs" --export-json "$work/conv-command.json" \
    -n start "build-bench/bin/nenrin-conv 1989" \
    -n lines "build-bench/bin/nenrin-conv <$work/lines.txt >/dev/null" >&2
echo "lines $(peak sh -c "build-bench/bin/nenrin-conv <$work/lines.txt")" >>"$work/memory.txt"

cp "$work/startup.json" "$work/memory.txt" "$work/events.json" "$work/conv.json" "$work/conv-command.json" \
    "${BENCH_KEEP:-$work}/" 2>/dev/null || true
python3 bench/report.py "$work/startup.json" "$work/memory.txt" "$work/events.json" "$work/conv.json" \
    "$work/conv-command.json"
