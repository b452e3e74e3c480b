#!/usr/bin/python3
"""What a screen reader reads from the running program, through AT-SPI as Orca reads it.

The built program runs under a private X server with a private session bus and accessibility
bus; pyatspi walks both windows' trees and checks what they say: every control has a Japanese
name and no name is English, each result label reads what the window shows (also after typing
a new year, announced by an event; a result that does not exist shows dashes and reads 該当なし),
and each spin field's value is its number. The era picker's candidate list is followed by focus
events as a screen reader follows it: when it appears, named after how many eras it offers; at
each line that Down highlights; and back on the picker when Escape closes it.

Usage: atspi_test.py PROGRAM   (the built program, with its data/ folder beside it)
Every wait is bounded; the program, the buses and the X server are stopped on every path.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Watchdogs for a test that is truly stuck, not measures of speed: generous enough for the
# sanitizer build on two cores kept busy by other work. Each wait gives up after WAIT_SECONDS,
# naming what it waited for; the whole test, start-up included, is stopped after TEST_SECONDS
# (CTest's TIMEOUT for it is a little longer, so that this one stops it and cleans up).
TEST_SECONDS = 600
WAIT_SECONDS = 60

FIRST_TAB, SECOND_TAB, DATE_TAB = "現代用", "歴史用", "日付"
BUTTON_ERA_LIST = "和暦情報一覧(I)"

# Result labels of the first tab, found by the label that names them, and what they read after
# start-up (平成 1 and 2000) and after typing 12 and 1911 into the two year fields; a result that
# does not exist shows as dashes and reads 該当なし.
NO_RESULT = "該当なし"
RESULTS = [
    # label, at start, after typing
    ("西暦", "1989年", "2000年"),
    ("明治", "133年", "44年"),
    ("大正", "89年", NO_RESULT),
    ("昭和", "75年", NO_RESULT),
    ("平成", "12年", NO_RESULT),
    ("令和", NO_RESULT, NO_RESULT),
]

# Typed into the era picker: the eras whose readings hold it, one line each, in table order.
PICKER_TEXT = "tenpyou"
PICKER_LINES = ["天平[てんぴょう]  729年", "天平感宝[てんぴょうかんぽう]  749年",
                "天平勝宝[てんぴょうしょうほう]  749年", "天平宝字[てんぴょうほうじ]  757年",
                "天平神護[てんぴょうじんご]  765年"]

# Spin fields by tab, group and name: their bounds (None: one less than the number of eras).
SPIN_FIELDS = [
    (FIRST_TAB, "和暦入力", "年", 1, 999999),
    (FIRST_TAB, "西暦入力", "西暦入力", -999999, 999999),
    (SECOND_TAB, "和暦入力", "年", 1, 999999),
    (SECOND_TAB, "西暦入力", "西暦入力", -999999, 999999),
    (SECOND_TAB, "和暦表示範囲", "前", 0, None),
    (SECOND_TAB, "和暦表示範囲", "後", 0, None),
]

JAPANESE = re.compile("[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]")
# A word of Latin letters; a single letter is an access key, as in 閉じる(C), and a key named
# as its cap reads, as in 「Enter」キー, is no English text.
ENGLISH = re.compile("[A-Za-z]{2,}")
KEY_CAPS = {"Enter"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


class Stopped(Exception):
    pass


def on_alarm(signum, frame):
    raise Stopped(f"the test did not end within {TEST_SECONDS} seconds")


def on_terminate(signum, frame):
    raise Stopped(f"stopped by {signal.Signals(signum).name}")


class Session:
    """A private X server, session bus and accessibility bus, and the program in them."""

    def __init__(self, program):
        self.processes = []  # stopped in reverse order
        self.session_bus_pid = None
        self.folder = tempfile.mkdtemp(prefix="nenrin-atspi-")
        # A copy of the program with its data folder, so that the run leaves the build alone.
        os.mkdir(os.path.join(self.folder, "data"))
        self.exe = os.path.join(self.folder, "nenrin")
        shutil.copy(program, self.exe)
        for name in ("JapCalData.dat", "JapCalStart.dat"):
            shutil.copy(os.path.join(os.path.dirname(program), "data", name), os.path.join(self.folder, "data"))
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)

    def start_buses(self):
        self.env["DISPLAY"] = self._start_x_server()
        # dbus-launch prints the new session bus's address and the pid of its daemon.
        launched = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, capture_output=True,
                                  text=True, timeout=WAIT_SECONDS, check=True).stdout
        values = dict(re.findall(r"^(\w+)='?([^';\n]*)'?;", launched, re.MULTILINE))
        self.session_bus_pid = int(values["DBUS_SESSION_BUS_PID"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = values["DBUS_SESSION_BUS_ADDRESS"]
        # The launcher starts the accessibility bus and its registry in a process group of their own.
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], start_new_session=True)
        os.environ.update(self.env)
        self._wait_for_bus_name("org.a11y.Bus")

    def start_program(self):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return self._start([self.exe], env=env)

    def stop(self):
        for process in reversed(self.processes):
            stop_process(process)
        if self.session_bus_pid:
            send_signal(lambda number: os.kill(self.session_bus_pid, number), signal.SIGTERM)
        shutil.rmtree(self.folder, ignore_errors=True)

    def _start(self, command, env=None, start_new_session=False, **options):
        process = subprocess.Popen(command, env=env or self.env, start_new_session=start_new_session,
                                   **options)
        process.group = start_new_session
        self.processes.append(process)
        return process

    def _start_x_server(self):
        # Xvfb picks a free display and writes its number to the descriptor given. Without
        # -noreset it would reset, dropping new clients, whenever its last client leaves.
        read, write = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"], pass_fds=[write])
        os.close(write)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([read], [], [], 1)[0]:
                chunk = os.read(read, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read)
        if not number.endswith(b"\n"):
            raise RuntimeError(f"Xvfb gave no display number within {WAIT_SECONDS} seconds")
        return ":" + number.decode().strip()

    def _wait_for_bus_name(self, name):
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                                  Gio.DBusCallFlags.NONE, WAIT_SECONDS * 1000, None)
            if reply.unpack()[0]:
                return
            time.sleep(0.1)
        raise RuntimeError(f"{name} did not appear on the session bus within {WAIT_SECONDS} seconds")


def send_signal(send, number):
    try:
        send(number)
    except ProcessLookupError:
        pass


def stop_process(process):
    """Ends a process, or the whole group that it leads, within a few seconds."""
    if process.group:
        def send(number): os.killpg(process.pid, number)
    else:
        send = process.send_signal
    send_signal(send, signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        send_signal(send, signal.SIGKILL)
        process.wait()


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)] if node else []


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def labels_of(node):
    """The names of the objects that label node."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def wait_for(what, find):
    """Polls find() until it gives something, processing AT-SPI events meanwhile."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump_events(0.1)
    raise RuntimeError(f"no {what} within {WAIT_SECONDS} seconds")


def pump_events(seconds):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


class Program:
    """The running program as AT-SPI shows it."""

    def __init__(self, process):
        self.pid = process.pid

    def app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def window(self, index=0):
        """The program's windows in the order they were created, once shown."""
        app = self.app()
        windows = children(app) if app else []
        return windows[index] if len(windows) > index else None

    def pages(self):
        """The two tabs' pages by tab name: the page control shows page i under tab i."""
        nodes = list(descendants(self.window()))
        tabs = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_PAGE_TAB]
        stacks = [n for n in nodes if n.getRole() == pyatspi.ROLE_LAYERED_PANE]
        return dict(zip(tabs, children(stacks[0]))) if stacks else {}

    def result_label(self, tab, label):
        """The label on the tab's page that label names."""
        page = self.pages().get(tab)
        found = [n for n in descendants(page) if n.getRole() == pyatspi.ROLE_LABEL and label in labels_of(n)]
        return found[0] if len(found) == 1 else None

    def spin_field(self, tab, group, name):
        for box in descendants(self.pages().get(tab)):
            if box.getRole() == pyatspi.ROLE_PANEL and box.name == group:
                for node in children(box):
                    if node.getRole() == pyatspi.ROLE_SPIN_BUTTON and node.name == name:
                        return node
        return None


def click(node):
    """Clicks the middle of the text part of a field, through the X server's input."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 3, box.y + box.height // 2, "b1c")


def type_into(field, text):
    """Clicks into a field, deletes its text with the keys and types text."""
    click(field)
    wait_for(f"the focus in the field {field.name}", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    old = field.queryText().getText(0, -1)
    pyatspi.Registry.generateKeyboardEvent(0xFF57, None, pyatspi.KEY_SYM)  # End
    for _ in old:
        pyatspi.Registry.generateKeyboardEvent(0xFF08, None, pyatspi.KEY_SYM)  # BackSpace
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    wait_for(f"text {text!r} in the field {field.name}", lambda: field.queryText().getText(0, -1) == text)


def check_names(window, where):
    """Every control that takes the focus has a Japanese name; no name is English. (The window's
    own title is the program's name.)"""
    def visit(node, inside_control):
        name, role = node.name, node.getRoleName()
        english = set(ENGLISH.findall(name)) - KEY_CAPS
        check(not english, f"{where}: {role} named in English: {name!r}")
        focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
        if focusable and not inside_control:
            check(JAPANESE.search(name), f"{where}: {role} {name!r} has no Japanese name")
        # The items of lists and tables, and the edit and list inside a combo box, are parts of
        # their control, named by their contents.
        part = node.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE)
        for child in children(node):
            visit(child, inside_control or part)

    for child in children(window):
        visit(child, False)


def check_results(program, column):
    for row in RESULTS:
        label = program.result_label(FIRST_TAB, row[0])
        if check(label, f"no result label named by {row[0]}"):
            check(label.name == row[column], f"result labelled {row[0]} reads {label.name!r} to a screen "
                                             f"reader, expected {row[column]!r}")


def check_spin_fields(program, era_count):
    for tab, group, name, low, high in SPIN_FIELDS:
        field = program.spin_field(tab, group, name)
        where = f"spin field {name} in {group} on {tab}"
        if not check(field, f"no {where}"):
            continue
        value = field.queryValue()
        text = field.queryText().getText(0, -1)
        check(value.currentValue == int(text), f"{where}: value {value.currentValue}, text {text!r}")
        high = era_count - 1 if high is None else high
        check((value.minimumValue, value.maximumValue) == (low, high),
              f"{where}: bounds {value.minimumValue}..{value.maximumValue}, expected {low}..{high}")


def era_count(main_window):
    """The number of eras: the era picker lists one item for each."""
    for node in descendants(main_window):
        if node.getRole() == pyatspi.ROLE_COMBO_BOX:
            lists = [n for n in children(node) if n.getRole() == pyatspi.ROLE_LIST]
            return lists[0].childCount if lists else 0
    return 0


def expect(what, find):
    """As wait_for, but a failure is recorded and the test goes on."""
    try:
        return wait_for(what, find)
    except RuntimeError as error:
        check(False, str(error))
        return None


def press(key_symbol):
    pyatspi.Registry.generateKeyboardEvent(key_symbol, None, pyatspi.KEY_SYM)


def check_candidate_list(program, main_window, focused):
    """What a screen reader hears of the era picker's candidate list. focused collects the objects
    that focus events named, in order."""
    tab = next(n for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_PAGE_TAB
               and n.name == SECOND_TAB)
    click(tab)
    combo = wait_for("era picker", lambda: next(
        (n for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_COMBO_BOX
         and n.getState().contains(pyatspi.STATE_SHOWING)), None))
    field = next(n for n in children(combo) if n.getRole() == pyatspi.ROLE_TEXT)

    def shown_list():
        for node in descendants(main_window):
            if node.getRole() == pyatspi.ROLE_LIST and node.name.startswith("候補") \
                    and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        return None

    def last_focus_is(node):
        return lambda: bool(focused) and focused[-1] == node

    type_into(field, PICKER_TEXT[0])
    focused.clear()
    pyatspi.Registry.generateKeyboardEvent(0, PICKER_TEXT[1:], pyatspi.KEY_STRING)
    wait_for(f"text {PICKER_TEXT!r} in the era picker", lambda: field.queryText().getText(0, -1) == PICKER_TEXT)
    candidates = wait_for("candidate list", shown_list)
    lines = wait_for("candidate lines", lambda: [n.name for n in children(candidates)] == PICKER_LINES
                     and children(candidates))
    expect(f"the candidate list named 候補 {len(PICKER_LINES)}件",
           lambda: candidates.name == f"候補 {len(PICKER_LINES)}件")
    expect("focus event announcing the candidate list", lambda: candidates in focused)

    # Each Down: the last focus event names the line now highlighted, which is selected and
    # focused, and no other line is.
    for index in range(3):
        press(0xFF54)  # Down
        if not expect(f"a focus event for candidate line {index + 1}", last_focus_is(lines[index])):
            continue
        states = lines[index].getState()
        check(states.contains(pyatspi.STATE_SELECTED) and states.contains(pyatspi.STATE_FOCUSED),
              f"candidate line {lines[index].name!r} is highlighted but not selected and focused")
        others = [n.name for n in lines if n != lines[index] and n.getState().contains(pyatspi.STATE_SELECTED)]
        check(not others, f"candidate lines {others} are still selected")

    press(0xFF1B)  # Escape
    expect("a focus event for the era picker after Escape", last_focus_is(combo))


def check_date_tab(program, main_window):
    """The 日付 tab, opened with its tab: its controls have Japanese names, and a Western date
    typed into its fields reads as its 和暦 readings in the result, the era in force first."""
    tab = next(n for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_PAGE_TAB
               and n.name == DATE_TAB)
    click(tab)
    wait_for("the date tab's fields", lambda: program.spin_field(DATE_TAB, "西暦→和暦", "日"))
    check_names(program.pages().get(DATE_TAB), "main window, date tab")
    for name, value in (("年", "1868"), ("月", "10"), ("日", "23")):
        type_into(program.spin_field(DATE_TAB, "西暦→和暦", name), value)
    result = next((n for n in descendants(program.pages().get(DATE_TAB)) if n.getRole() == pyatspi.ROLE_TEXT
                   and n.name == "和暦の日付"), None)
    if check(result, "no result named 和暦の日付 on the date tab"):
        expect("明治元年9月8日 and 慶応4年9月8日 read from the result",
               lambda: result.queryText().getText(0, -1).startswith("明治元年9月8日\n慶応4年9月8日\n"))


def main():
    global pyatspi
    signal.signal(signal.SIGALRM, on_alarm)
    signal.signal(signal.SIGTERM, on_terminate)
    signal.alarm(TEST_SECONDS)
    session = Session(sys.argv[1])
    try:
        session.start_buses()
        # pyatspi finds the accessibility bus when imported.
        import pyatspi

        # The objects whose names changed, with their names as a screen reader reads them when
        # told, and the objects whose values changed.
        announced, new_values, focused = [], [], []
        pyatspi.Registry.registerEventListener(
            lambda event: announced.append((event.source, event.source.name)),
            "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(
            lambda event: event.detail1 and focused.append(event.source), "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(
            lambda event: new_values.append(event.source), "object:property-change:accessible-value")
        program = Program(session.start_program())
        main_window = wait_for("main window", program.window)
        wait_for("results", lambda: program.result_label(FIRST_TAB, "明治"))
        eras = wait_for("era picker", lambda: era_count(main_window))

        check_names(main_window, "main window")
        check_results(program, 1)
        check_spin_fields(program, eras)

        # Typing new years: the results change, and each change is announced.
        announced.clear()
        for group, name, year in [("和暦入力", "年", "12"), ("西暦入力", "西暦入力", "1911")]:
            field = program.spin_field(FIRST_TAB, group, name)
            if check(field, f"no spin field {name} in {group} on {FIRST_TAB}"):
                new_values.clear()
                type_into(field, year)
                expect(f"value change event for the typing into the spin field {name} in {group}",
                       lambda: field in new_values)
        check_results(program, 2)
        check_spin_fields(program, eras)
        for label, before, after in RESULTS:
            if before != after:
                check((program.result_label(FIRST_TAB, label), after) in announced,
                      f"the change of the result labelled {label} to {after!r} was not announced")

        check_candidate_list(program, main_window, focused)
        check_date_tab(program, main_window)

        # The era list window, opened with its button as a screen reader user does.
        button = next(n for n in descendants(main_window) if n.name == BUTTON_ERA_LIST)
        action = button.queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Press"))
        era_list = wait_for("era list window", lambda: program.window(index=1))
        wait_for("era list controls", lambda: era_list.childCount)
        check_names(era_list, "era list window")
    finally:
        signal.alarm(0)
        session.stop()

    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("every control reads as it shows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
