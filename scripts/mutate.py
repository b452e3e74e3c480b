#!/usr/bin/env python3
"""Mutation testing for the core: small faults made one at a time, and the ones no test catches.

For each source file named (or each .cpp of each folder named) the script finds the places where a
usual fault can be made (a comparison's boundary, a dropped condition, a constant off by one, a
swapped branch, a call's result replaced, a statement dropped ...), picks a seeded sample of them,
and for each one: writes it into the file, rebuilds the suites that cover the file's folder in
build-mutate/ (unity builds off, so that one file recompiles), runs them, and puts the file back.

A mutant that a suite fails on (or times out on) is caught; one that every suite passes survived;
one that does not compile is stillborn and not counted. Survivors are listed with the line before
and after; the list also goes to build-mutate/mutants.txt. Results are kept in
build-mutate/mutants-cache.json, so that a run after new tests only runs again what survived.

    scripts/mutate.py convert/                     # 20 mutants a file, seed 1215
    scripts/mutate.py --all convert/ --jobs 4      # every mutant
    scripts/mutate.py --list-only date/calendar.cpp
"""

import argparse
import dataclasses
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_BUILD = ROOT / "build-mutate"
DEFAULT_SEED = 1215
DEFAULT_COUNT = 20

# The fast suites that cover each folder (ctest names), a file's own entry before its folder's, in
# stages: the core's table suites first, which link little and run in a moment, and the window
# suites only for a mutant that the first stage misses.
FOLD_SUITES = [["search_fold_test", "conversion_test"], ["search_fold_icu_test", "era_search_test"]]
SUITES = {
    "convert/kanafold.cpp": FOLD_SUITES,
    "convert/widthcase.cpp": FOLD_SUITES,
    "convert": [
        ["conversion_test", "search_fold_test"],
        [
            "era_search_test",
            "era_to_western_test",
            "western_to_era_test",
            "modern_era_test",
            "eto_age_test",
            "year_input_test",
            "search_fold_icu_test",
        ],
    ],
    "date": [["date_test", "date_shipped_test", "cli_test"], ["cli_command_test", "date_tab_test"]],
    "cli": [["cli_test"], ["cli_command_test"]],
    "era": [["era_line_test", "conversion_test"], ["era_loader_test", "cli_command_test"]],
    "text": [["ustring_test", "conversion_test", "date_test", "cli_test"]],
}

EQUIVALENTS = ROOT / "scripts" / "mutate-equivalent.txt"


# ---- Reading C++ ------------------------------------------------------------------------------


def code_mask(text):
    """A list as long as text: True where a character is code, False in comments, string and
    character literals and preprocessor lines, where no mutant is made."""
    mask = [True] * len(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and not (text[j] == "\n" and text[j - 1] != "\\"):
                j += 1
            mask[i:j] = [False] * (j - i)
            i = j
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            mask[i:j] = [False] * (j - i)
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            mask[i:j] = [False] * (j - i)
            i = j
            continue
        if c == '"' or c == "'":
            word = re.search(r"[A-Za-z0-9_]*$", text[max(0, i - 8) : i]).group(0)
            if c == "'" and word and word[0].isdigit():
                i += 1  # a digit separator
                continue
            start = i - len(word) if word in ("u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR") else i
            if c == '"' and word.endswith("R"):
                open_paren = text.find("(", i)
                delimiter = ")" + text[i + 1 : open_paren] + '"'
                j = text.find(delimiter, open_paren)
                j = n if j < 0 else j + len(delimiter)
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(n, j + 1)
            mask[start:j] = [False] * (j - start)
            i = j
            continue
        i += 1
    return mask


@dataclasses.dataclass
class Mutant:
    path: str  # relative to the source root
    start: int
    end: int
    replacement: str
    kind: str
    line: int = 0
    before: str = ""
    after: str = ""
    key: str = ""

    def change(self, text):
        return f"{self.kind}: '{text[self.start:self.end]}' → '{self.replacement}'"


def matching_close(text, mask, open_at):
    """Where the bracket at open_at closes, in code; None if it does not."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for j in range(open_at, len(text)):
        if not mask[j]:
            continue
        ch = text[j]
        if ch in pairs:
            stack.append(pairs[ch])
        elif ch in ")]}":
            if not stack or stack.pop() != ch:
                return None
            if not stack:
                return j
    return None


def top_level_split(text, mask, start, end, separators):
    """The places of separators (each with white space either side) outside brackets in
    text[start:end], as (at, separator)."""
    found = []
    depth = 0
    j = start
    while j < end:
        ch = text[j]
        if mask[j]:
            if ch in "([{":
                depth += 1
            elif ch in ")]}":
                depth -= 1
            elif depth == 0:
                for sep in separators:
                    if text.startswith(sep, j) and text[j - 1].isspace() and text[j + len(sep)].isspace():
                        found.append((j, sep))
                        j += len(sep) - 1
                        break
        j += 1
    return found


def code_matches(pattern, text, mask, whole=True):
    """The pattern's matches in code: wholly, or (whole=False, for a statement that may hold a
    literal) where it begins and ends."""
    for m in re.finditer(pattern, text, re.M):
        if all(mask[m.start() : m.end()]) if whole else mask[m.start()] and mask[m.end() - 1]:
            yield m


def code_before(text, mask, at):
    """The code before at, comments and white space left out (up to a few characters)."""
    kept = []
    j = at - 1
    while j >= 0 and len(kept) < 8:
        if mask[j] and not text[j].isspace():
            kept.append(text[j])
        elif kept and mask[j]:
            break
        j -= 1
    return "".join(reversed(kept))


def binary_operator(text, mask, operator, replacements, kind):
    # clang-format puts white space around a binary operator and none inside a template's <>.
    pattern = r"(?<=\s)" + re.escape(operator) + r"(?=\s)"
    for m in code_matches(pattern, text, mask):
        for replacement in replacements:
            yield Mutant("", m.start(), m.end(), replacement, kind)


def comparisons(text, mask):
    yield from binary_operator(text, mask, "<", ["<="], "boundary")
    yield from binary_operator(text, mask, "<=", ["<"], "boundary")
    yield from binary_operator(text, mask, ">", [">="], "boundary")
    yield from binary_operator(text, mask, ">=", [">"], "boundary")
    yield from binary_operator(text, mask, "==", ["!="], "equality")
    yield from binary_operator(text, mask, "!=", ["=="], "equality")


def logic(text, mask):
    yield from binary_operator(text, mask, "&&", ["||"], "logic")
    yield from binary_operator(text, mask, "||", ["&&"], "logic")


def arithmetic(text, mask):
    yield from binary_operator(text, mask, "+", ["-"], "arithmetic")
    yield from binary_operator(text, mask, "-", ["+"], "arithmetic")


def constants(text, mask):
    pattern = r"(?<![\w.'])(0[xX][0-9A-Fa-f]+|\d+)([uUlLzZ]*)(?![\w.'])"
    for m in code_matches(pattern, text, mask):
        digits, suffix = m.group(1), m.group(2)
        hexadecimal = digits[:2].lower() == "0x"
        value = int(digits, 16 if hexadecimal else 10 if digits == "0" or digits[0] != "0" else 8)
        for changed in (value + 1, value - 1):
            if changed < 0:
                continue
            if not hexadecimal:
                written = str(changed)
            elif digits[2:] == digits[2:].lower():
                written = f"0x{changed:x}"
            else:
                written = f"0x{changed:X}"
            yield Mutant("", m.start(), m.end(), written + suffix, "constant")


def booleans(text, mask):
    for m in code_matches(r"\b(true|false)\b", text, mask):
        yield Mutant("", m.start(), m.end(), "false" if m.group(1) == "true" else "true", "boolean")


def conditions(text, mask):
    """An if's condition negated, always true or always false, or one of its && or || operands
    dropped."""
    for m in code_matches(r"\bif \(", text, mask):
        open_at = m.end() - 1
        close = matching_close(text, mask, open_at)
        if close is None:
            continue
        start, end = open_at + 1, close
        condition = text[start:end]
        if condition.startswith("const") or ";" in condition:
            continue  # an if with an initialiser
        yield Mutant("", start, end, f"!({condition})", "negated condition")
        yield Mutant("", start, end, "true", "condition always true")
        yield Mutant("", start, end, "false", "condition always false")
        operators = top_level_split(text, mask, start, end, ["&&", "||"])
        if not operators or len({sep for _, sep in operators}) != 1:
            continue
        cuts = [start] + [at for at, _ in operators] + [end]
        for k in range(len(cuts) - 1):
            # Drop operand k with the operator before it (or, for the first, after it).
            if k == 0:
                cut_from, cut_to = start, operators[0][0] + len(operators[0][1])
            else:
                cut_from, cut_to = operators[k - 1][0], cuts[k + 1]
            kept = (text[start:cut_from] + text[cut_to:end]).strip()
            kept = re.sub(r"\s+", " ", kept)
            yield Mutant("", start, end, kept, "dropped condition")


def ternaries(text, mask):
    """c ? a : b becomes c ? b : a."""
    for m in code_matches(r"(?<=\s)\?(?=\s)", text, mask):
        marks = top_level_split(text, mask, m.end(), len(text) - 1, ["?", ":"])
        # The : of this ? is the first one outside brackets not taken by a nested ?.
        nested, colon = 0, None
        for at, sep in marks:
            if sep == "?":
                nested += 1
            elif nested:
                nested -= 1
            else:
                colon = at
                break
        if colon is None:
            continue
        depth, end = 0, None
        for j in range(colon + 1, len(text)):
            if not mask[j]:
                continue
            ch = text[j]
            if ch in "([{":
                depth += 1
            elif ch in ")]}":
                if depth == 0:
                    end = j
                    break
                depth -= 1
            elif ch in ";," and depth == 0:
                end = j
                break
        if end is None:
            continue
        first = text[m.end() : colon].strip()
        second = text[colon + 1 : end].strip()
        yield Mutant("", m.start(), end, f"? {second} : {first}", "swapped branches")


def returns(text, mask):
    """A call's result returned becomes the type's default value."""
    for m in code_matches(r"\breturn ([^;{}]*\([^;]*);", text, mask, whole=False):
        yield Mutant("", m.start(1), m.end(1), "{}", "result replaced")


STATEMENT = re.compile(
    r"^([ \t]*)((\+\+|--)?[A-Za-z_]\w*(::\w+)*((\.|->)\w+|\[[^\]\n]*\])*"
    r"(\s*(=|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=)\s|\+\+;|--;|\()[^\n]*;)[ \t]*(//[^\n]*)?$",
    re.M,
)
KEYWORDS = {"return", "break", "continue", "goto", "case", "default", "using", "typedef", "delete"}


def statements(text, mask):
    """An expression statement on a line of its own (a call, an assignment, an increment, a
    throw) dropped, and a break, continue or early return dropped."""
    for m in code_matches(r"(?<![\w])(break|continue|return);", text, mask):
        yield Mutant("", m.start(), m.end(), "{}", "dropped " + m.group(1))
    for m in STATEMENT.finditer(text):
        start, end = m.start(2), m.end(2)
        statement = m.group(2)
        if statement.split("(")[0].split()[0] in KEYWORDS or not (mask[start] and mask[end - 1]):
            continue
        if statement.count("(") != statement.count(")"):
            continue
        previous = code_before(text, mask, start)
        if previous and previous[-1] not in ";{}):" and not previous.endswith("else"):
            continue  # the statement goes on from the line before
        yield Mutant("", start, end, "{}", "dropped statement")
    for m in code_matches(r"\bthrow\b[^;]*;", text, mask, whole=False):
        yield Mutant("", m.start(), m.end(), "{}", "dropped throw")


def negations(text, mask):
    for m in code_matches(r"(?<![\w)\]])!(?!=)", text, mask):
        yield Mutant("", m.start(), m.end(), "", "dropped !")


def min_max(text, mask):
    for m in code_matches(r"\bstd::(min|max)\b", text, mask):
        yield Mutant("", m.start(), m.end(), "std::max" if m.group(1) == "min" else "std::min", "min/max")


OPERATORS = [comparisons, logic, arithmetic, constants, booleans, conditions, ternaries, returns, statements, negations, min_max]


def find_mutants(path, text):
    """Every mutant of a file, in the order of the text, each changing the file's text."""
    mask = code_mask(text)
    found = {}
    for operator in OPERATORS:
        for mutant in operator(text, mask):
            mutated = text[: mutant.start] + mutant.replacement + text[mutant.end :]
            if mutated == text:
                continue
            digest = hashlib.sha1(mutated.encode()).hexdigest()
            if digest in found:
                continue
            mutant.path = path
            mutant.line = text.count("\n", 0, mutant.start) + 1
            line_start = text.rfind("\n", 0, mutant.start) + 1
            line_end = text.find("\n", mutant.end)
            line_end = len(text) if line_end < 0 else line_end
            mutant.before = text[line_start:line_end]
            mutant.after = mutated[line_start : line_end + len(mutated) - len(text)]
            found[digest] = mutant
    mutants = sorted(found.values(), key=lambda m: (m.start, m.end, m.kind, m.replacement))
    # A key that outlives edits elsewhere in the file: the change and the line as written, with
    # the count of earlier mutants that share both.
    seen = {}
    for mutant in mutants:
        base = f"{path}|{mutant.kind}|{mutant.before.strip()}|{mutant.after.strip()}"
        seen[base] = seen.get(base, 0) + 1
        mutant.key = f"{base}|{seen[base]}"
    return mutants


# ---- Building and testing ---------------------------------------------------------------------


def run(command, **kwargs):
    return subprocess.run(command, cwd=ROOT, text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kwargs)


def stages_for(path, tests):
    """The ctest regexes that check a file, one a stage."""
    if tests:
        return [tests]
    stages = SUITES.get(path) or SUITES.get(path.split("/")[0])
    if not stages:
        sys.exit(f"mutate.py: no suites for {path}; give --tests")
    return ["^(" + "|".join(sorted(names)) + ")$" for names in stages]


def configure(build):
    cache = build / "CMakeCache.txt"
    # A folder configured before indexing was checked is configured again.
    checked = cache.exists() and "_GLIBCXX_ASSERTIONS" in cache.read_text(errors="replace")
    if (build / "build.ninja").exists() and checked:
        return
    print(
        f"Configuring {build.relative_to(ROOT)} (the default preset, unity builds off, checked indexing, lld)",
        flush=True,
    )
    # The standard library's own checks make a read past a string or a table abort, so that a
    # mutant that reads out of bounds is caught rather than passing by luck.
    # lld links a window suite in half the time of ld, and a mutant relinks several.
    command = [
        "cmake",
        "--preset",
        "default",
        "-B",
        str(build),
        "-DNENRIN_UNITY_BUILD=OFF",
        "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS",
    ]
    if shutil.which("ld.lld"):
        command.append("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld")
    result = run(command)
    if result.returncode != 0:
        sys.exit(result.stdout + "\nmutate.py: the build folder could not be configured")


def ninja_targets(build, regex):
    """What the suites that the regex names run, as ninja targets: each built file in their
    commands (their executables, the program that a script runs)."""
    result = run(["ctest", "--test-dir", str(build), "-R", regex, "--show-only=json-v1"])
    if result.returncode != 0:
        sys.exit(result.stdout + "\nmutate.py: ctest could not list the suites")
    tests = json.loads(result.stdout)["tests"]
    targets = set()
    for test in tests:
        for argument in test.get("command", []):
            argument = argument.split("=", 1)[-1]
            if argument.startswith(str(build) + "/"):
                targets.add(os.path.relpath(argument, build))
    return [t["name"] for t in tests], sorted(targets)


def build_targets(build, targets, jobs):
    return run(["ninja", "-C", str(build), f"-j{jobs}", *targets])


def run_suites(build, regex, jobs, timeout):
    """(caught, how): a failing suite, a crash or a time-out catches the mutant."""
    env = dict(os.environ, GTEST_FAIL_FAST="1", QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    result = run(
        ["ctest", "--test-dir", str(build), "-R", regex, f"-j{jobs}", "--timeout", str(timeout), "--stop-on-failure"],
        env=env,
    )
    if result.returncode == 0:
        return False, ""
    failed = re.findall(r"^\s*\d+ - (\S+) \(([^)]*)\)", result.stdout, re.M)
    how = ", ".join(f"{name} ({reason.lower()})" if reason != "Failed" else name for name, reason in failed)
    return True, how or "ctest failed"


# ---- Keeping the work tree as it was ----------------------------------------------------------


class Restorer:
    """Puts a mutated file back, on any way out: the end of a mutant, an exception, SIGINT or
    SIGTERM. The original also waits in build-mutate/pending.json, so that a run that was killed
    is undone by the next one."""

    def __init__(self, build):
        self.pending_file = build / "pending.json"
        self.path = None
        self.original = None
        signal.signal(signal.SIGTERM, self._signalled)

    def _signalled(self, number, frame):
        raise KeyboardInterrupt

    def recover(self):
        if not self.pending_file.exists():
            return
        pending = json.loads(self.pending_file.read_text())
        target = ROOT / pending["path"]
        print(f"Putting back {pending['path']}, left mutated by a run that was stopped", flush=True)
        target.write_text(pending["original"], encoding="utf-8")
        self.pending_file.unlink()

    def mutate(self, path, original, mutated):
        self.path, self.original = path, original
        self.pending_file.write_text(json.dumps({"path": path, "original": original}))
        (ROOT / path).write_text(mutated, encoding="utf-8")

    def restore(self):
        if self.path is None:
            return
        (ROOT / self.path).write_text(self.original, encoding="utf-8")
        self.pending_file.unlink(missing_ok=True)
        self.path = self.original = None


def dirty_files(paths):
    result = run(["git", "status", "--porcelain", "--", *paths])
    return result.stdout.strip()


# ---- Equivalent mutants -----------------------------------------------------------------------


def read_equivalents():
    """Mutants judged to change nothing a user can see: a key and its reason on each line,
    'key<TAB>reason'; # begins a comment."""
    equivalents = {}
    if EQUIVALENTS.exists():
        for line in EQUIVALENTS.read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                key, _, reason = line.partition("\t")
                equivalents[key] = reason.strip()
    return equivalents


# ---- The run ----------------------------------------------------------------------------------


def source_files(arguments):
    files = []
    for argument in arguments:
        path = (ROOT / argument).resolve()
        if path.is_dir():
            files += sorted(p for p in path.glob("*.cpp") if not p.name.startswith("generate_"))
        elif path.is_file():
            files.append(path)
        else:
            sys.exit(f"mutate.py: no file or folder {argument}")
    return [str(p.relative_to(ROOT)) for p in files]


def pick(mutants, path, seed, count):
    if count is None or count >= len(mutants):
        return mutants
    # A generator of each file's own, so that a file's sample does not depend on the others.
    chosen = random.Random(f"{seed}:{path}").sample(mutants, count)
    return sorted(chosen, key=mutants.index)


def describe(mutant):
    # The lines as one, white space collapsed, so that a statement over two lines reads as one.
    before, after = (" ".join(lines.split()) for lines in (mutant.before, mutant.after))
    return f"{mutant.path}:{mutant.line}  {mutant.kind}\n    - {before}\n    + {after}"


def main():
    parser = argparse.ArgumentParser(
        description="Make small faults in the core's sources one at a time and list those that no test catches."
    )
    parser.add_argument("paths", nargs="+", help="folders (their .cpp files) or files, relative to the source root")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED, help=f"the sample's seed (default {DEFAULT_SEED})")
    parser.add_argument(
        "--count", type=int, default=DEFAULT_COUNT, help=f"mutants a file (default {DEFAULT_COUNT})"
    )
    parser.add_argument("--all", action="store_true", help="every mutant of each file")
    parser.add_argument("--jobs", type=int, default=4, help="ctest's and ninja's jobs (default 4)")
    parser.add_argument("--tests", help="a ctest regex to run in place of the folders' suites")
    parser.add_argument("--list-only", action="store_true", help="list the mutants that would be made, and stop")
    parser.add_argument("--fresh", action="store_true", help="forget the results of earlier runs")
    parser.add_argument("--build", type=Path, default=DEFAULT_BUILD, help="the build folder (default build-mutate)")
    parser.add_argument("--output", type=Path, help="the report (default BUILD/mutants.txt)")
    args = parser.parse_args()
    build = args.build.resolve()
    count = None if args.all else args.count

    files = source_files(args.paths)
    build.mkdir(exist_ok=True)
    plan = []
    for path in files:
        text = (ROOT / path).read_text(encoding="utf-8")
        mutants = pick(find_mutants(path, text), path, args.seed, count)
        plan += [(path, m) for m in mutants]
    if args.list_only:
        for _, mutant in plan:
            print(describe(mutant))
        print(f"{len(plan)} mutants in {len(files)} files (seed {args.seed})")
        return 0

    # Only a run that mutates puts back what a stopped one left: a listing may run beside a run.
    restorer = Restorer(build)
    restorer.recover()
    dirty = dirty_files(files)
    if dirty:
        sys.exit(f"mutate.py: these files have changes of their own; commit or stash them first:\n{dirty}")
    configure(build)

    # Each stage's suites are built and run once unmutated before any mutant.
    stages = {path: stages_for(path, args.tests) for path in files}
    setups = {}
    for regex in dict.fromkeys(r for path in files for r in stages[path]):
        names, targets = ninja_targets(build, regex)
        if not names:
            sys.exit(f"mutate.py: no suite matches {regex}")
        print(f"Building and running the suites unmutated: {' '.join(names)}", flush=True)
        built = build_targets(build, targets, args.jobs)
        if built.returncode != 0:
            sys.exit(built.stdout + "\nmutate.py: the unmutated build fails")
        began = time.monotonic()
        caught, how = run_suites(build, regex, args.jobs, 600)
        if caught:
            sys.exit(f"mutate.py: the suites fail without a mutant: {how}")
        setups[regex] = (targets, max(30, int((time.monotonic() - began) * 4) + 10))

    cache_file = build / "mutants-cache.json"
    cache = {} if args.fresh or not cache_file.exists() else json.loads(cache_file.read_text())
    equivalents = read_equivalents()
    results = []
    interrupted = False
    started = time.monotonic()
    try:
        for number, (path, mutant) in enumerate(plan, 1):
            original = (ROOT / path).read_text(encoding="utf-8")
            mutated = original[: mutant.start] + mutant.replacement + original[mutant.end :]
            cache_key = hashlib.sha1(f"{stages[path]}\n{mutated}".encode()).hexdigest()
            cached = cache.get(cache_key)
            began = time.monotonic()
            if cached and cached["outcome"] != "survived":
                outcome, how = cached["outcome"], cached["how"]
                note = " (earlier run)"
            else:
                restorer.mutate(path, original, mutated)
                try:
                    outcome, how = "survived", ""
                    for regex in stages[path]:
                        targets, timeout = setups[regex]
                        if build_targets(build, targets, args.jobs).returncode != 0:
                            outcome = "stillborn"
                            break
                        caught, how = run_suites(build, regex, args.jobs, timeout)
                        if caught:
                            outcome = "caught"
                            break
                finally:
                    restorer.restore()
                cache[cache_key] = {"outcome": outcome, "how": how}
                cache_file.write_text(json.dumps(cache, indent=0))
                note = ""
            if outcome == "survived" and mutant.key in equivalents:
                outcome, how = "equivalent", equivalents[mutant.key]
            results.append((mutant, outcome, how))
            shown = f" by {how}" if outcome == "caught" else ""
            print(
                f"[{number:>{len(str(len(plan)))}}/{len(plan)}] {path}:{mutant.line} {mutant.kind}: "
                f"{outcome}{shown}{note} ({time.monotonic() - began:.1f} s)",
                flush=True,
            )
    except KeyboardInterrupt:
        interrupted = True
        print("\nStopped; the file is back as it was.", flush=True)
    finally:
        restorer.restore()

    tally = {k: sum(1 for _, o, _ in results if o == k) for k in ("caught", "survived", "equivalent", "stillborn")}
    made = tally["caught"] + tally["survived"] + tally["equivalent"]
    timeouts = sum(1 for _, o, h in results if o == "caught" and "timeout" in h)
    lines = [
        f"Mutants of {' '.join(args.paths)} (seed {args.seed}, {'all' if count is None else f'{count} a file'}"
        f"{', stopped early' if interrupted else ''}), {time.monotonic() - started:.0f} s",
        f"made {made}, caught {tally['caught']} ({timeouts} by a time-out), survived {tally['survived']}, "
        f"equivalent {tally['equivalent']}; stillborn {tally['stillborn']} (not counted)",
    ]
    survivors = [(m, h) for m, o, h in results if o == "survived"]
    if survivors:
        lines.append("")
        lines.append("Survivors:")
        for mutant, _ in survivors:
            lines.append(describe(mutant))
            lines.append(f"    key: {mutant.key}")
    equivalent = [(m, h) for m, o, h in results if o == "equivalent"]
    if equivalent:
        lines.append("")
        lines.append("Judged equivalent (scripts/mutate-equivalent.txt):")
        for mutant, reason in equivalent:
            lines.append(describe(mutant))
            lines.append(f"    why: {reason}")
    report = "\n".join(lines) + "\n"
    output = args.output or build / "mutants.txt"
    output.write_text(report, encoding="utf-8")
    print()
    print(report, end="")
    print(f"(written to {output})")
    return 130 if interrupted else 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
