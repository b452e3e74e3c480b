#!/bin/sh
# Builds the benchmarks in Release and prints a table of figures: start-up time and peak memory
# against a bare Qt window, start-up with 250,000 and 1,000,000 eras (cost should grow no faster
# than the table), and the cost of single user events for the shipped era table and generated
# tables of 10,000 and 100,000 eras. RUNS sets the start-up runs (default 15).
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
        cp build-bench/bin/data/JapCalData.dat "$work/$1/data/"
    else
        build-bench/data/encode_era_file "$2" "$work/$1/data/JapCalData.dat"
    fi
}
generate() { # COUNT FILE: eras in ascending years, with unique names and readings
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%d,年号%d,ねんごう%d\n", i - n / 2, i, i }' >"$2"
}
make_table shipped
for count in 10000 100000 250000 1000000; do
    generate "$count" "$work/$count.csv"
    make_table "$count" "$work/$count.csv"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"

echo "Start-up: $runs runs of each under Xvfb" >&2
hyperfine --style none --warmup 3 --runs "$runs" --export-json "$work/startup.json" \
    -n bare build-bench/bench/bare_qt_bench \
    -n shipped "$work/shipped/startup_bench" \
    -n 100000 "$work/100000/startup_bench" \
    -n 250000 "$work/250000/startup_bench" \
    -n 1000000 "$work/1000000/startup_bench" >&2

peak() { # peak resident memory in KiB, the median of five runs
    for i in 1 2 3 4 5; do
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p
}
{
    echo "bare $(peak build-bench/bench/bare_qt_bench)"
    echo "shipped $(peak "$work/shipped/startup_bench")"
    echo "100000 $(peak "$work/100000/startup_bench")"
    echo "250000 $(peak "$work/250000/startup_bench")"
    echo "1000000 $(peak "$work/1000000/startup_bench")"
} >"$work/memory.txt"

echo "Events, in process on the offscreen platform" >&2
NENRIN_BENCH_TABLES="shipped=$work/shipped,10000=$work/10000,100000=$work/100000" QT_QPA_PLATFORM=offscreen \
    build-bench/bench/events_bench --benchmark_format=json --benchmark_out="$work/events.json" \
    --benchmark_out_format=json ${BENCHMARK_ARGS:-} >/dev/null

cp "$work/startup.json" "$work/memory.txt" "$work/events.json" "${BENCH_KEEP:-$work}/" 2>/dev/null || true
python3 bench/report.py "$work/startup.json" "$work/memory.txt" "$work/events.json"
