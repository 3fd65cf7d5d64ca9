#!/usr/bin/env python3
"""Small workbooks that inflate to huge shared strings, run one by one
through the console runner: the time each takes to fail and the server's
peak memory.

  bench/hostile-workbooks.py        BUILD_DIR chooses the build folder

Each is a fixture workbook whose shared string table starts with one
string of 96 or 128 million characters (100-140 KB on disk), or two of
120 million (the most one part may hold), about 1.3 MB with random digits
beside them."""
import os
import pathlib
import struct
import sys
import time
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("BUILD_DIR", ROOT / "build")).resolve()
os.environ.setdefault("QUORVEL_BUILD_DIR", str(BUILD))
os.environ.setdefault("QUORVEL_SOURCE_DIR", str(ROOT))
os.environ.setdefault("QUORVEL_FIXTURES_DIR", str(ROOT.parent / "shared" / "fixtures"))
sys.path.insert(0, str(ROOT / "tests" / "tools"))

from batchrun import FIXTURES, replace_operation, run_batch, scratch, statuses, windows_path, write_project  # noqa: E402
from servermemory import PeakMemory  # noqa: E402

CHUNK = 1 << 20


class Deflated:
    """A part given as raw deflate data with its size and checksum. A long
    run of one character is deflated once per megabyte and repeated: after
    a full flush the compressor starts afresh, so each megabyte deflates to
    the same bytes."""

    def __init__(self, pieces):
        compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
        self.data, self.size, self.crc = bytearray(), 0, 0
        for text, repeat in pieces:
            block = compressor.compress(text) + compressor.flush(zlib.Z_FULL_FLUSH)
            for _ in range(repeat):
                self.data += block
                self.crc = zlib.crc32(text, self.crc)
                self.size += len(text)
        self.data += compressor.flush()


def write_zip(path, parts):
    """parts: [(name, bytes or Deflated)]."""
    out, directory = bytearray(), bytearray()
    for name, content in parts:
        if not isinstance(content, Deflated):
            content = Deflated([(content, 1)])
        encoded = name.encode()
        header = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x5821, content.crc, len(content.data),
                             content.size, len(encoded), 0)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x5821, content.crc,
                                 len(content.data), content.size, len(encoded), 0, 0, 0, 0, 0, len(out)) + encoded
        out += header + encoded + content.data
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(parts), len(parts), len(directory), len(out), 0)
    path.write_bytes(bytes(out + directory + end))


def huge_strings_workbook(path, lengths, padding=0):
    with zipfile.ZipFile(FIXTURES / "xlsxwriter_simple.xlsx") as fixture:
        parts = [(info.filename, fixture.read(info)) for info in fixture.infolist()]
    result = []
    for name, content in parts:
        if name == "xl/sharedStrings.xml":
            head, rest = content.split(b"<si>", 1)
            pieces = [(head, 1)]
            for length in lengths:
                pieces += [(b"<si><t>", 1), (b"x" * CHUNK, length // CHUNK), (b"</t></si>", 1)]
            pieces.append((b"<si>" + rest, 1))
            content = Deflated(pieces)
        elif name == "xl/worksheets/sheet1.xml" and padding:
            # Digits do not compress much: they make the file large on disk.
            digits = bytes(48 + b % 10 for b in os.urandom(padding))
            content = content.replace(b"</sheetData>", b'<row r="900"><c r="A900" t="str"><v>' + digits[:30000] +
                                      b"</v></c></row></sheetData>")
            content += b"<!--" + digits + b"-->"
        result.append((name, content))
    write_zip(path, result)


def main():
    folder = scratch("hostile-workbooks")
    cases = [("one string of 96 M characters", [96 << 20], 0),
             ("one string of 128 M characters", [128 << 20], 0),
             ("two strings of 120 M characters", [120 << 20, 120 << 20], 2_000_000)]
    print(f"{'workbook':40} {'bytes':>9} {'status':>8} {'seconds':>8} {'server peak MB':>15}")
    for index, (label, lengths, padding) in enumerate(cases):
        book = folder / f"hostile-{index}.xlsx"
        huge_strings_workbook(book, lengths, padding)
        project = folder / f"hostile-{index}.pxl"
        write_project(project, [book], [replace_operation([("e", "E")], look_at=2)])
        with PeakMemory(BUILD / "wineprefix") as memory:
            started = time.monotonic()
            run_batch(windows_path(project), "--save")
            elapsed = time.monotonic() - started
        print(f"{label:40} {book.stat().st_size:>9} {statuses(project)[0]:>8} {elapsed:>8.1f} "
              f"{memory.peak_mb:>15.0f}", flush=True)


if __name__ == "__main__":
    main()
