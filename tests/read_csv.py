#!/usr/bin/env python3
"""Reads an exported era list with Python's csv module and prints its rows as JSON."""

import csv
import json
import sys

with open(sys.argv[1], encoding="cp932", newline="") as exported:
    print(json.dumps(list(csv.reader(exported)), ensure_ascii=False))
