#!/usr/bin/env python3
"""Runs the built nenrin-conv as a user or a script does: arguments and standard input, every
output form, bad lines, era data files, encodings, outputs that fail and the help text.
NENRIN_CONV_RUNNER names a program that runs it (Wine for nenrin-conv.exe), for the failing
outputs alone, whose lines may then end in CR LF."""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1)
RUNNER = [os.environ["NENRIN_CONV_RUNNER"]] if os.environ.get("NENRIN_CONV_RUNNER") else []


def run(*arguments, input_bytes=None, program=PROGRAM):
    done = subprocess.run([program, *arguments], input=input_bytes, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def run_measured(*arguments, program=PROGRAM):
    """The status, output and peak resident memory (KiB) of one run."""
    with tempfile.TemporaryFile() as out:
        process = subprocess.Popen([program, *arguments], stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return process.returncode, out.read(), usage.ru_maxrss


def run_text(*arguments, text=None):
    status, out, err = run(*arguments, input_bytes=None if text is None else text.encode())
    return status, out.decode(), err.decode()


class Conversions(unittest.TestCase):
    def test_each_form_both_ways(self):
        cases = [
            ("昭和64年1月7日", "1989-01-07"),
            ("H31.4.30", "2019-04-30"),
            ("R7/12/17", "2025-12-17"),
            ("慶応四年九月八日", "1868-10-23"),
            ("天保元年", "1830"),
            ("㍻元年", "1989"),
            ("元仁元年閏七月朔日", "1224-08-17"),
            ("1989-01-07", "昭和64年1月7日"),
            ("1989/1/7", "昭和64年1月7日"),
            ("1989年1月7日", "昭和64年1月7日"),
            ("1989", "昭和64年\t平成元年"),
            ("1868-10-23", "明治元年9月8日\t慶応4年9月8日"),
            ("1311-07-20", "応長元年閏6月4日"),
            ("1350-04-04", "南朝 正平5年2月27日\t北朝 観応元年2月27日\t北朝 貞和6年2月27日"),
        ]
        status, out, err = run_text(*[c[0] for c in cases])
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.split("\n"), [c[1] for c in cases] + [""])

    def test_kanji_and_proleptic(self):
        status, out, _ = run_text("--kanji", "1989-01-07", "2025-12-20", "1989", "昭和64年1月7日")
        self.assertEqual(status, 0)
        self.assertEqual(out, "昭和六十四年一月七日\n令和七年十二月二十日\n昭和六十四年\t平成元年\n1989-01-07\n")
        status, out, _ = run_text("--proleptic", "元仁元年閏七月朔日", "1582-10-10", "1500年2月晦日")
        self.assertEqual((status, out), (0, "1224-08-24\n天正10年9月14日\n明応9年1月20日\n"))

    def test_json_parses_back(self):
        status, out, _ = run_text("--json", "慶応四年九月八日", "1989", "天保元年", "1221-07-14")
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertEqual(len(lines), 4)
        day, year, era_year, julian = (json.loads(line) for line in lines)
        self.assertEqual(day["kind"], "date")
        self.assertEqual((day["jdn"], day["western"], day["weekday"]), (2403629, "1868-10-23", "金"))
        self.assertEqual((day["day_kanshi"], day["day_kanshi_reading"]), ("壬午", "みずのえうま"))
        self.assertEqual([r["text"] for r in day["readings"]], ["明治元年9月8日", "慶応4年9月8日"])
        meiji = day["readings"][0]
        self.assertEqual(
            {k: meiji[k] for k in ("era", "reading", "court", "year", "month", "leap", "day", "year_kanshi", "kanji")},
            {"era": "明治", "reading": "めいじ", "court": None, "year": 1, "month": 9, "leap": False, "day": 8,
             "year_kanshi": "戊辰", "kanji": "明治元年九月八日"})
        self.assertEqual([(e["era"], e["year"]) for e in year["eras"]], [("昭和", 64), ("平成", 1)])
        self.assertEqual((era_year["western_year"], era_year["era"]), (1830, "天保"))
        self.assertEqual((julian["calendar"], julian["julian"], julian["gregorian"]),
                         ("julian", "1221-07-14", "1221-07-21"))


    def test_json_gives_every_input_a_line_that_parses(self):
        status, out, err = run("--json", "1989", "明示5年", "\xff".encode("latin-1").decode("utf-8", "surrogateescape"))
        self.assertEqual(status, 1)
        lines = [json.loads(line) for line in out.decode().splitlines()]
        self.assertEqual(len(lines), 3)
        self.assertEqual(lines[0]["western_year"], 1989)
        self.assertEqual(lines[1], {"input": "明示5年", "error": "「明示5年」の「明示」は和暦データにない年号です。"})
        self.assertEqual(lines[2]["input"], None)
        self.assertIn("UTF-8 として読めないバイトがあります", lines[2]["error"])
        self.assertEqual(len(err.splitlines()), 2)


class StandardInput(unittest.TestCase):
    def test_bad_lines_keep_the_output_aligned(self):
        text = "昭和64年1月7日\n明示5年\n\n1989-02-30\r\n平成31年4月30日\n1582-10-10\nH1.1.8"
        status, out, err = run_text(text=text)
        self.assertEqual(status, 1)
        self.assertEqual(out, "1989-01-07\n\n\n\n2019-04-30\n\n1989-01-08\n")
        self.assertEqual(err.splitlines(), [
            "nenrin-conv: 2 行目: 「明示5年」の「明示」は和暦データにない年号です。",
            "nenrin-conv: 3 行目: 日付が入力されていません。",
            "nenrin-conv: 4 行目: 1989年2月30日はありません: 1989年2月は28日までです。",
            "nenrin-conv: 6 行目: 1582年10月10日はありません: ユリウス暦の1582年10月4日の翌日がグレゴリオ暦の"
            "1582年10月15日です。先発グレゴリオ暦の日付なら、その読み方を選んでください。",
        ])

    def test_many_lines_each_give_one(self):
        lines = ["1989-01-07", "明治", "天保元年十二月晦日", "2019-05-01"] * 5000
        status, out, err = run_text(text="\n".join(lines) + "\n")
        self.assertEqual(status, 1)
        got = out.split("\n")
        expected = ["昭和64年1月7日", "", "1831-02-12", "令和元年5月1日"] * 5000 + [""]
        # The first line that differs, rather than a diff of 20000 lines, which takes minutes to make.
        wrong = next(((number, line, wanted) for number, (line, wanted) in enumerate(zip(got, expected), 1)
                      if line != wanted), None)
        self.assertEqual((wrong, len(got)), (None, len(expected)))
        self.assertEqual(len(err.splitlines()), 5000)
        self.assertIn("nenrin-conv: 19998 行目: 「明治」には年がありません。", err)

    def test_every_line_good_is_status_0(self):
        self.assertEqual(run_text(text="1989\n令和7年\n"), (0, "昭和64年\t平成元年\n2025\n", ""))
        self.assertEqual(run_text(text=""), (0, "", ""))

    def test_invalid_utf8_is_reported_per_line(self):
        status, out, err = run(input_bytes=b"1989\n\xe6\x98\xad\xff\n\xc0\xaf\n2025\n")
        self.assertEqual((status, out.decode()), (1, "昭和64年\t平成元年\n\n\n令和7年\n"))
        self.assertEqual(err.decode().splitlines(), [
            "nenrin-conv: 2 行目: UTF-8 として読めないバイトがあります（4 バイト目）: 「昭\\xFF」",
            "nenrin-conv: 3 行目: UTF-8 として読めないバイトがあります（1 バイト目）: 「\\xC0\\xAF」",
        ])
        status, out, err = run("\xff".encode("latin-1").decode("utf-8", "surrogateescape"), "1989")
        self.assertEqual((status, out.decode()), (1, "\n昭和64年\t平成元年\n"))
        self.assertIn("引数 1: UTF-8 として読めないバイトがあります", err.decode())

    def test_a_folder_as_standard_input_gives_the_reason(self):
        folder = os.open(tempfile.gettempdir(), os.O_RDONLY)
        try:
            done = subprocess.run([PROGRAM], stdin=folder, capture_output=True, timeout=60)
        finally:
            os.close(folder)
        self.assertEqual((done.returncode, done.stdout), (2, b""))
        self.assertEqual(done.stderr.decode(), "nenrin-conv: 標準入力を読めません: フォルダーです\n")

    def test_a_byte_order_mark_past_line_1_is_named(self):
        status, out, err = run(input_bytes=b"\xef\xbb\xbf1989\n\xef\xbb\xbf2025\n")
        self.assertEqual((status, out.decode()), (1, "昭和64年\t平成元年\n\n"))
        self.assertEqual(err.decode(), "nenrin-conv: 2 行目: 「U+FEFF2025」の「U+FEFF」は和暦データにない年号です。\n")

    def test_code_page_932(self):
        text = "昭和元年\r\n1926-12-25\r\n㍻元年\r\n".encode("cp932") + b"\x8f\xba\xff\r\n"
        status, out, err = run("--encoding", "cp932", input_bytes=text)
        self.assertEqual(status, 1)
        self.assertEqual(out.decode("cp932"), "1926\n昭和元年12月25日\n1989\n\n")
        self.assertEqual(err.decode("cp932"),
                         "nenrin-conv: 4 行目: コードページ 932（Shift_JIS）として読めないバイトがあります"
                         "（3 バイト目）: 「昭\\xFF」\n")
        # UTF-8 bytes are not code page 932: reported, never guessed.
        status, out, err = run("--encoding=cp932", input_bytes="平成".encode() + b"\n")
        self.assertEqual((status, out), (1, b"\n"))
        self.assertIn("として読めないバイトがあります".encode("cp932"), err)


class EraData(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.data = os.path.join(self.folder, "data")
        os.mkdir(self.data)
        shipped = os.path.join(os.path.dirname(PROGRAM), "data")
        for name in ("JapCalData.dat", "JapCalStart.dat"):
            shutil.copy(os.path.join(shipped, name), self.data)
        self.program = os.path.join(self.folder, "nenrin-conv")
        shutil.copy(PROGRAM, self.program)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, text):
        with open(os.path.join(self.data, name), "wb") as file:
            file.write(text.encode("cp932"))

    def test_the_data_beside_the_program(self):
        self.assertEqual(run("1989", program=self.program)[:2], (0, "昭和64年\t平成元年\n".encode()))
        # An era announced: added to both files, it converts at once.
        with open(os.path.join(self.data, "JapCalData.dat"), "ab") as file:
            file.write("2031,新元,しんげん\r\n".encode("cp932"))
        with open(os.path.join(self.data, "JapCalStart.dat"), "ab") as file:
            file.write("新元,,2031,4,1\r\n".encode("cp932"))
        status, out, _ = run("2031-04-01", "2031-03-31", "新元2年", program=self.program)
        self.assertEqual((status, out.decode()), (0, "新元元年4月1日\n令和13年3月31日\n2032\n"))

    def test_a_day_before_every_era_is_an_error(self):
        self.write("JapCalData.dat", "2030,未来,みらい\r\n")
        self.write("JapCalStart.dat", "未来,,2030,1,1\r\n")
        status, out, err = run("1989-01-07", "2030-01-01", program=self.program)
        self.assertEqual((status, out.decode()), (1, "\n未来元年1月1日\n"))
        self.assertEqual(err.decode(), "nenrin-conv: 引数 1: 1989年1月7日は和暦データの最初の年号より前の日です。\n")
        status, out, _ = run("--json", "1989-01-07", program=self.program)
        self.assertEqual(status, 1)
        self.assertEqual(json.loads(out), {"input": "1989-01-07", "error": "1989年1月7日は和暦データの最初の年号より前の日です。"})

    def test_a_copy_without_its_data_folder_says_what_to_do(self):
        shutil.rmtree(self.data)
        status, out, err = run("1989", program=self.program)
        self.assertEqual((status, out), (2, b""))
        self.assertEqual(err.decode(), f"nenrin-conv: 年号のデータ フォルダー {self.data} を読めません: "
                                       "data フォルダーがありません。インストールしたフォルダーの nenrin-conv を起動するか、"
                                       "nenrin-conv を data フォルダーと一緒にコピーしてください。\n")

    def test_a_program_that_cannot_find_itself_asks_for_the_data_file(self):
        # Without /proc (here unmounted in a mount namespace of its own) the program's place is
        # unknown: it asks for --data, and converts once given it.
        hidden = ["unshare", "--mount", "--propagation", "private", "sh", "-c", 'umount -l /proc && exec "$0" "$@"']
        if RUNNER or not shutil.which("unshare") or subprocess.run([*hidden, "true"], capture_output=True).returncode:
            self.skipTest("needs a Linux program and the right to unmount /proc in a namespace")
        # A sanitizer build cannot end without /proc (its leak check reads it).
        if run(*hidden[1:], self.program, "--version", program=hidden[0])[0] != 0:
            self.skipTest("the program does not run without /proc")
        status, out, err = run(*hidden[1:], self.program, "1989", program=hidden[0])
        self.assertEqual((status, out), (2, b""))
        self.assertEqual(err.decode(), "nenrin-conv: 実行ファイルの場所がわからないため、年号のデータファイルが見つかりません。"
                                       "--data で指定してください。\n")
        data_file = os.path.join(self.data, "JapCalData.dat")
        status, out, _ = run(*hidden[1:], self.program, "--data", data_file, "1989", program=hidden[0])
        self.assertEqual((status, out.decode()), (0, "昭和64年\t平成元年\n"))

    def test_a_broken_data_file_stops_with_its_line(self):
        self.write("JapCalData.dat", "1868,明治,めいじ\r\n19x2,大正,たいしょう\r\n")
        status, out, err = run("1989", program=self.program)
        self.assertEqual((status, out), (2, b""))
        self.assertEqual(err.decode(), f"nenrin-conv: {self.data}/JapCalData.dat の 2 行目: "
                                       "元年の年「19x2」は有効な整数ではありません。\n")

    def test_a_broken_or_missing_start_file(self):
        self.write("JapCalStart.dat", "明治,,1868,9\r\n")
        status, out, err = run("1989", program=self.program)
        self.assertEqual((status, out), (2, b""))
        self.assertIn(f"{self.data}/JapCalStart.dat の 1 行目", err.decode())
        os.remove(os.path.join(self.data, "JapCalStart.dat"))
        status, _, err = run("1989", program=self.program)
        self.assertEqual(status, 2)
        self.assertIn(f"ファイル {self.data}/JapCalStart.dat を読めません", err.decode())

    def test_start_file_mistakes_name_the_line(self):
        for lines, message in (
                ("大化,,645,6,19\r\n白雉,,650,2,15,白い雉\r\n", "2 行目: 「白雉,,650,2,15,白い雉」には項目が6つあります"),
                ("大化,,645,6,19\r\n消えた年号,,650,2,15\r\n", "2 行目: 年号「消えた年号」は和暦データにありません。"),
                ("天平感宝,,749,7,2\r\n天平勝宝,,749,4,14\r\n",
                 "2 行目: 年号「天平勝宝」の始まりの日（天平勝宝元年4月14日）が、和暦データでその前にある年号"
                 "「天平感宝」の始まりの日（天平感宝元年7月2日、1 行目）より前です。")):
            with self.subTest(message=message):
                self.write("JapCalStart.dat", lines)
                status, out, err = run("1989", program=self.program)
                self.assertEqual((status, out), (2, b""))
                self.assertIn(f"nenrin-conv: {self.data}/JapCalStart.dat の {message}", err.decode())

    def test_blank_lines_of_the_start_file_are_not_held(self):
        # A start file filled with line ends up to the size limit costs memory of the order of
        # its size, over what the shipped file costs.
        status, out, shipped = run_measured("1989", program=self.program)
        self.assertEqual((status, out), (0, "昭和64年\t平成元年\n".encode()))
        path = os.path.join(self.data, "JapCalStart.dat")
        with open(path, "ab") as file:
            file.write(b"\n" * (4 * 1024 * 1024 - os.path.getsize(path)))
        status, out, filled = run_measured("1989", program=self.program)
        self.assertEqual((status, out), (0, "昭和64年\t平成元年\n".encode()))
        self.assertLess(filled - shipped, 16 * 4 * 1024)

    def test_data_names_another_era_file(self):
        other = os.path.join(self.folder, "other")
        os.mkdir(other)
        with open(os.path.join(other, "JapCalData.dat"), "wb") as file:
            file.write("1868,明治,めいじ\r\n1912,大正,たいしょう\r\n".encode("cp932"))
        with open(os.path.join(other, "JapCalStart.dat"), "wb") as file:
            file.write("明治,,1868,9,8\r\n大正,,1912,7,30\r\n".encode("cp932"))
        status, out, err = run("--data", os.path.join(other, "JapCalData.dat"), "1989", "昭和元年", "1912-07-30")
        self.assertEqual(status, 1)
        self.assertEqual(out.decode(), "大正78年\n\n大正元年7月30日\n")
        self.assertIn("引数 2: 「昭和元年」の「昭和」は和暦データにない年号です。", err.decode())
        status, _, err = run("--data", os.path.join(other, "missing.dat"), "1989")
        self.assertEqual(status, 2)
        self.assertIn(f"{other}/missing.dat を読めません", err.decode())


class FailingWrites(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A runner's first run may set itself up, and say so on standard error.
        if RUNNER:
            subprocess.run([*RUNNER, PROGRAM, "--version"], capture_output=True, timeout=300)

    def run_to(self, arguments, input_bytes=None, **streams):
        with open(os.devnull, "rb") if input_bytes is None else tempfile.TemporaryFile() as source:
            if input_bytes is not None:
                source.write(input_bytes)
                source.seek(0)
            done = subprocess.run([*RUNNER, PROGRAM, *arguments], stdin=source, timeout=60, **streams)
        return done

    def test_a_full_output_is_status_2_with_the_reason(self):
        full = "nenrin-conv: 標準出力に書き込めません: ディスクの空きがありません"
        for arguments, input_bytes in ((["1989"], None), ([], b"1989\n"), (["--help"], None), (["--version"], None)):
            with self.subTest(arguments=arguments), open("/dev/full", "wb") as output:
                done = self.run_to(arguments, input_bytes, stdout=output, stderr=subprocess.PIPE)
                self.assertEqual((done.returncode, done.stderr.decode().splitlines()), (2, [full]))

    def test_a_failing_standard_error_stops_the_run(self):
        with open("/dev/full", "wb") as errors:
            done = self.run_to(["1989", "明示5年", "2025"], stdout=subprocess.PIPE, stderr=errors)
        self.assertEqual((done.returncode, done.stdout.decode().splitlines()), (2, ["昭和64年\t平成元年"]))

    def test_a_reader_that_goes_ends_the_run_quietly(self):
        # As `yes 1989 | nenrin-conv | head -1` in a shell that ignores SIGPIPE, as Python does
        # (its children keep that here): the write fails with EPIPE instead of ending the program.
        self.assertEqual(signal.getsignal(signal.SIGPIPE), signal.SIG_IGN)
        endless = subprocess.Popen(["yes", "1989"], stdout=subprocess.PIPE)
        try:
            command = subprocess.Popen([*RUNNER, PROGRAM], stdin=endless.stdout, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, restore_signals=False)
            self.addCleanup(command.kill)
            endless.stdout.close()
            # Output first, and nothing on standard error: a line sent there instead fails here
            # rather than leaving readline waiting for ever.
            ready, _, _ = select.select([command.stdout, command.stderr], [], [], 60)
            self.assertEqual(ready, [command.stdout])
            self.assertEqual(command.stdout.readline().decode().rstrip("\r\n"), "昭和64年\t平成元年")
            command.stdout.close()
            try:
                self.assertEqual(command.wait(timeout=60), 2)
            finally:
                command.kill()
            self.assertEqual(command.stderr.read(), b"")
            command.stderr.close()
        finally:
            endless.kill()
            endless.wait()


class CommandLine(unittest.TestCase):
    def test_help(self):
        status, out, err = run_text("--help")
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(out.startswith("使い方: nenrin-conv [オプション] [日付か年 ...]\n"))
        for option in ("--kanji", "--json", "--proleptic", "--data FILE", "--encoding ENC"):
            self.assertIn(option, out)
        status, out, _ = run_text("--version")
        self.assertEqual(status, 0)
        self.assertRegex(out, r"^nenrin-conv \d+\.\d+\.\d+\n$")

    def test_usage_errors_are_status_2(self):
        for arguments, message in (
                (["--bogus", "1989"], "「--bogus」というオプションはありません。"),
                (["--encoding", "latin1"], "--encoding の「latin1」は読めません"),
                (["1989", "--data"], "オプション --data の後に値がありません。"),
                (["--kanji", "--json"], "--kanji と --json は一緒に使えません。")):
            with self.subTest(arguments=arguments):
                status, out, err = run_text(*arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)
                self.assertIn("nenrin-conv --help", err)


if __name__ == "__main__":
    unittest.main(verbosity=1)
