#!/usr/bin/env python3
"""Writes a zip of the given files, the same bytes for the same files on every run:
    make_zip.py OUTPUT.zip YYYY-MM-DD NAME=FILE...
Each FILE goes in as NAME, the names in sorted order, every entry dated the given day (the
release's) with fixed permissions, without the times, owners and modes of the build machine's
files, which an archiver reading them from the disk would record. Names beyond ASCII carry the
zip format's UTF-8 flag. The entries say they were made on Unix: unzip reads a name of a zip
made on FAT in the OEM code page, UTF-8 flag or not, while Windows reads either kind alike."""

import os
import sys
import zipfile


def main():
    output, day, *entries = sys.argv[1:]
    year, month, date = (int(part) for part in day.split("-"))
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, source in sorted(entry.split("=", 1) for entry in entries):
            info = zipfile.ZipInfo(name, (year, month, date, 0, 0, 0))
            info.create_system = 3
            # Unix permissions above, Windows' archive attribute below.
            mode = 0o100755 if name.endswith(".exe") else 0o100644
            info.external_attr = mode << 16 | 0x20
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(source, "rb") as file:
                archive.writestr(info, file.read(), compresslevel=9)
    # A run cut short leaves no zip of the final name.
    os.replace(partial, output)


if __name__ == "__main__":
    main()
