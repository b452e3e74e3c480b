#!/usr/bin/env python3
"""Unpacks the Windows zip and checks it as a user gets it: the folder's files, the programs for
the right machine, the texts that Notepad reads, dates that do not depend on the build, and, on
64-bit, that nenrin-conv.exe runs from the unpacked folder, converts, and names the read-me
that is there, and that copied alone it says to unpack the zip first.
    windows_zip_test.py ZIP x64|x86 LICENSE DATA_FOLDER [WINE_RUN]"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ZIP, ARCH, LICENSE, DATA_FOLDER = sys.argv[1:5]
WINE_RUN = sys.argv[5] if len(sys.argv) > 5 else None
del sys.argv[1:]

README = "nenrin/はじめにお読みください.txt"
EXPECTED = sorted([
    "nenrin/LICENSE.txt",
    "nenrin/data/JapCalData.dat",
    "nenrin/data/JapCalStart.dat",
    "nenrin/nenrin-conv.exe",
    "nenrin/nenrin.exe",
    README,
])
# IMAGE_FILE_MACHINE_AMD64 and IMAGE_FILE_MACHINE_I386.
MACHINES = {"x64": 0x8664, "x86": 0x14C}
# IMAGE_SUBSYSTEM_WINDOWS_GUI and IMAGE_SUBSYSTEM_WINDOWS_CUI.
SUBSYSTEMS = {"nenrin/nenrin.exe": 2, "nenrin/nenrin-conv.exe": 3}


def pe_header(image):
    """The machine, the time stamp, the count of COFF symbols and the subsystem of a PE image."""
    if image[:2] != b"MZ":
        raise ValueError("no MZ header")
    (offset,) = struct.unpack_from("<I", image, 0x3C)
    if image[offset:offset + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    machine, _, stamp, _, symbols = struct.unpack_from("<HHIII", image, offset + 4)
    # The optional header follows the 20 bytes of the COFF header; its subsystem field is at the
    # same offset in PE32 and PE32+.
    (subsystem,) = struct.unpack_from("<H", image, offset + 24 + 68)
    return machine, stamp, symbols, subsystem


class Zip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.archive = zipfile.ZipFile(ZIP)
        cls.infos = cls.archive.infolist()

    def read(self, name):
        return self.archive.read(name)

    def test_the_folders_files_in_sorted_order(self):
        self.assertEqual([info.filename for info in self.infos], EXPECTED)

    def test_entries_do_not_depend_on_the_build_machine(self):
        dates = {info.date_time for info in self.infos}
        self.assertEqual(len(dates), 1, dates)
        self.assertEqual(dates.pop()[3:], (0, 0, 0))
        for info in self.infos:
            with self.subTest(info.filename):
                # Made on Unix, so that unzip takes the UTF-8 flag, with fixed permissions.
                self.assertEqual(info.create_system, 3)
                mode = 0o100755 if info.filename.endswith(".exe") else 0o100644
                self.assertEqual(oct(info.external_attr), oct(mode << 16 | 0x20))
                # No extra fields: they would carry the build's file times and owner.
                self.assertEqual(info.extra, b"")
                self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)

    def test_a_japanese_name_is_flagged_utf8(self):
        flags = {info.filename: info.flag_bits & 0x800 for info in self.infos}
        self.assertTrue(flags.pop(README))
        self.assertFalse(any(flags.values()))

    def test_programs_are_stripped_undated_images_for_the_machine(self):
        for name, subsystem in SUBSYSTEMS.items():
            with self.subTest(name):
                machine, stamp, symbols, found = pe_header(self.read(name))
                self.assertEqual(hex(machine), hex(MACHINES[ARCH]))
                # A time in the header would make every build's zip differ.
                self.assertEqual(stamp, 0)
                self.assertEqual(symbols, 0, "not stripped")
                self.assertEqual(found, subsystem)

    def test_texts_have_crlf_and_the_read_me_a_bom(self):
        with open(LICENSE, "rb") as file:
            license_text = file.read()
        self.assertEqual(self.read("nenrin/LICENSE.txt"), license_text.replace(b"\n", b"\r\n"))
        readme = self.read(README)
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"))
        self.assertEqual(readme.count(b"\n"), readme.count(b"\r\n"))
        self.assertTrue(readme.endswith(b"\r\n"))
        text = readme[3:].decode("utf-8")
        version = os.path.basename(ZIP).split("-")[1]
        for mentioned in ("nenrin.exe", "nenrin-conv.exe", "%APPDATA%\\Nenrin\\setting.ini",
                          "data\\setting.ini", "LICENSE.txt", version):
            self.assertIn(mentioned, text)

    def test_data_files_are_the_builds(self):
        for name in EXPECTED:
            if name.startswith("nenrin/data/"):
                with self.subTest(name), open(os.path.join(DATA_FOLDER, os.path.basename(name)), "rb") as file:
                    self.assertEqual(self.read(name), file.read())


@unittest.skipUnless(WINE_RUN, "no 32-bit code runs here")
class Unpacked(unittest.TestCase):
    def test_the_converter_runs_from_the_unpacked_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(ZIP) as archive:
                archive.extractall(folder)
            done = subprocess.run(
                ["sh", WINE_RUN, os.path.join(folder, "nenrin", "nenrin-conv.exe"), "H31.4.30", "1989"],
                capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout.decode(), "2019-04-30\r\n昭和64年\t平成元年\r\n")
            # The help names the read-me beside the program for the rest.
            done = subprocess.run(["sh", WINE_RUN, os.path.join(folder, "nenrin", "nenrin-conv.exe"), "--help"],
                                  capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn(os.path.basename(README), done.stdout.decode())
            self.assertTrue(os.path.isfile(os.path.join(folder, README)))

    def test_the_converter_copied_alone_says_to_unpack_the_zip_first(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(ZIP) as archive:
                with open(os.path.join(folder, "nenrin-conv.exe"), "wb") as program:
                    program.write(archive.read("nenrin/nenrin-conv.exe"))
            done = subprocess.run(["sh", WINE_RUN, os.path.join(folder, "nenrin-conv.exe"), "1989"],
                                  capture_output=True, timeout=120)
            self.assertEqual((done.returncode, done.stdout), (2, b""))
            error = done.stderr.decode()
            self.assertIn("data フォルダーがありません。zip を展開してから nenrin-conv.exe を起動してください。",
                          error)
            self.assertRegex(error, r"^nenrin-conv: 年号のデータ フォルダー [A-Z]:\\.*\\data を読めません: ")


if __name__ == "__main__":
    unittest.main()
