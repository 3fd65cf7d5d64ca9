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
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("BUILD_DIR", ROOT / "build")).resolve()
os.environ.setdefault("QUORVEL_BUILD_DIR", str(BUILD))
os.environ.setdefault("QUORVEL_SOURCE_DIR", str(ROOT))
os.environ.setdefault("QUORVEL_FIXTURES_DIR", str(ROOT.parent / "shared" / "fixtures"))
sys.path.insert(0, str(ROOT / "tests" / "tools"))

from batchrun import FIXTURES, replace_operation, run_batch, scratch, statuses, windows_path, write_project  # noqa: E402
from hostile import huge_strings_workbook  # noqa: E402
from servermemory import PeakMemory  # noqa: E402


def main():
    folder = scratch("hostile-workbooks")
    cases = [("one string of 96 M characters", [96 << 20], 0),
             ("one string of 128 M characters", [128 << 20], 0),
             ("two strings of 120 M characters", [120 << 20, 120 << 20], 2_000_000)]
    print(f"{'workbook':40} {'bytes':>9} {'status':>8} {'seconds':>8} {'server peak MB':>15}")
    for index, (label, lengths, padding) in enumerate(cases):
        book = folder / f"hostile-{index}.xlsx"
        huge_strings_workbook(book, FIXTURES / "xlsxwriter_simple.xlsx", lengths, padding)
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
