#!/usr/bin/env python3
"""Prints the benchmark runner's figures as a Markdown table."""

import json
import sys

startup_file, memory_file, events_file = sys.argv[1:4]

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
print("| Start-up under Xvfb (median) | 250,000 eras | 1,000,000 eras | growth (table 4x) |")
print("|---|---|---|---|")
small, large = startup["250000"]["median"], startup["1000000"]["median"]
print(f"| wall time | {ms(small)} | {ms(large)} | {large / small:.2f}x |")
small, large = int(memory["250000"]), int(memory["1000000"])
print(f"| peak memory | {small / 1024:.1f} MiB | {large / 1024:.1f} MiB | {large / small:.2f}x |")

print()
times = {}
for b in events:
    name, table = b["name"].split("/")[:2]
    times.setdefault(name, {})[table] = (b["real_time"], b["cpu_time"])  # microseconds
tables = ["shipped", "10000", "100000"]
print("| Event, wall (CPU), repaint included | shipped (290) | 10,000 | 100,000 | growth 10,000 → 100,000 |")
print("|---|---|---|---|---|")
for name, row in times.items():
    cells = [f"{row[t][0] / 1000:.3f} ({row[t][1] / 1000:.3f}) ms" for t in tables]
    print(f"| {name} | " + " | ".join(cells) + f" | {row['100000'][0] / row['10000'][0]:.1f}x |")
