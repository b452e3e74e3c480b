#!/usr/bin/env python3
"""Prints the benchmark runner's figures as a Markdown table."""

import json
import sys

startup_file, memory_file, events_file = sys.argv[1:4]
conv_files = sys.argv[4:6]

startup = {r["command"]: r for r in json.load(open(startup_file))["results"]}
memory = dict(line.split() for line in open(memory_file) if line.strip())
events = json.load(open(events_file))["benchmarks"]


def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


bare = startup["bare"]["median"]
print("| Start-up under Xvfb (median) | wall time | against bare Qt | peak memory | against bare Qt |")
print("|---|---|---|---|---|")
for name, label in (("bare", "bare Qt window"), ("shipped", "Nenrin, shipped table"), ("100000", "Nenrin, 100,000 eras")):
    median = startup[name]["median"]
    kib = int(memory[name])
    print(f"| {label} ({len(startup[name]['times'])} runs) | {ms(median)} | {median / bare:.2f}x | "
          f"{kib / 1024:.1f} MiB | {kib / int(memory['bare']):.2f}x |")

print()
print("| Start-up under Xvfb (median), files of 4 MiB | wall time | peak memory |")
print("|---|---|---|")
for name, label in (("shortest", "the shortest lines: 838,861 eras"),
                    ("longname", "one era, its name a run of 4,194,300 letters"),
                    ("romaji", "names and readings in romaji")):
    print(f"| {label} ({len(startup[name]['times'])} runs) | {ms(startup[name]['median'])} | "
          f"{int(memory[name]) / 1024:.1f} MiB |")
small, large = startup["100000"]["median"], startup["shortest"]["median"]
print(f"| growth from 100,000 to 838,861 eras (8.4x) | {large / small:.2f}x | "
      f"{int(memory['shortest']) / int(memory['100000']):.2f}x |")

print()
times = {}
for b in events:
    name, table = b["name"].split("/")[:2]
    times.setdefault(name, {})[table] = (b["real_time"], b["cpu_time"])  # microseconds
tables = ["shipped", "10000", "100000"]
print("| Event, wall (CPU), repaint included | shipped (290) | 10,000 | 100,000 | growth 10,000 → 100,000 |")
print("|---|---|---|---|---|")
for name, row in times.items():
    # The date tab's rows run only with the shipped era start file.
    cells = [f"{row[t][0] / 1000:.3f} ({row[t][1] / 1000:.3f}) ms" if t in row else "—" for t in tables]
    growth = f"{row['100000'][0] / row['10000'][0]:.1f}x" if "100000" in row and "10000" in row else "—"
    print(f"| {name} | " + " | ".join(cells) + f" | {growth} |")

if conv_files:
    conv = json.load(open(conv_files[0]))
    command = {r["command"]: r for r in json.load(open(conv_files[1]))["results"]}
    lines = conv["lines"]
    print()
    print(f"| nenrin-conv, {lines:,} mixed lines | lines per second | per line |")
    print("|---|---|---|")
    print(f"| in process, wall (median of 5) | {lines / conv['wall']:,.0f} | {conv['wall'] * 1e6 / lines:.3f} µs |")
    print(f"| in process, CPU (median of 5) | {lines / conv['cpu']:,.0f} | {conv['cpu'] * 1e6 / lines:.3f} µs |")
    whole = command["lines"]
    print(f"| the command, from a file to /dev/null ({len(whole['times'])} runs, median) | "
          f"{lines / whole['median']:,.0f} | {whole['median'] * 1e6 / lines:.3f} µs |")
    start = command["start"]
    print()
    print("| nenrin-conv | median | peak memory |")
    print("|---|---|---|")
    print(f"| start-up and one argument ({len(start['times'])} runs) | {ms(start['median'])} | |")
    print(f"| {lines:,} lines from a file | {ms(whole['median'])} | {int(memory['lines']) / 1024:.1f} MiB |")
