"""Quorvel.exe opens the project named on its command line; F5 runs it,
Ctrl+S saves the statuses; openpyxl reads the changed workbooks."""
import os
import pathlib
import subprocess
import time
import unittest

import openpyxl

from batchrun import BUILD, SOURCE, copy_fixture, replace_operation, scratch, statuses, windows_path, write_project

QUORVEL_EXE = BUILD / "ui" / "mainframe" / "Quorvel.exe"
WRITERS = ("openpyxl", "xlsxwriter", "lo")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=60)


def wait_for(condition, timeout, what):
    """Looks at the condition until it holds; the program offers nothing to block on."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


class WindowRun(unittest.TestCase):
    def test_run_from_the_window_changes_the_workbooks_and_saves_the_statuses(self):
        folder = scratch("window-run")
        books = [copy_fixture(f"{writer}_replace.xlsx", folder) for writer in WRITERS]
        project = folder / "window.pxl"
        write_project(project, books, [replace_operation([("apple", "pear")], look_at=2, match_case=False)])

        environment = dict(os.environ, QUORVEL_NO_SPLASH="1", QUORVEL_WINEPREFIX=str(BUILD / "wineprefix"))
        program = subprocess.Popen([str(SOURCE / "scripts" / "wine-exec"), str(QUORVEL_EXE), windows_path(project)],
                                   env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            found = xdotool("search", "--sync", "--name", "^Quorvel - window.pxl$")
            self.assertEqual(found.returncode, 0, found.stderr)
            window = found.stdout.split()[0]
            xdotool("windowfocus", "--sync", window)
            xdotool("key", "--window", window, "F5")

            # Ctrl+S is refused while the run reads the project: the file
            # holds the final statuses once the run has ended.
            def saved_completed():
                xdotool("key", "--window", window, "ctrl+s")
                return statuses(project) == ["Completed"] * len(books)
            wait_for(saved_completed, 180, "the saved statuses")

            # Ctrl+N on the saved project empties it without a question.
            xdotool("key", "--window", window, "ctrl+n")
            wait_for(lambda: xdotool("getwindowname", window).stdout.strip() == "Quorvel - Untitle.pxl", 30,
                     "the new project's title")
        finally:
            program.kill()
            program.wait()

        for book in books:
            with self.subTest(workbook=pathlib.Path(book).name):
                values = [cell.value for sheet in openpyxl.load_workbook(book).worksheets
                          for row in sheet.iter_rows() for cell in row if isinstance(cell.value, str)]
                self.assertTrue(any("pear" in value.lower() for value in values), values)
                self.assertFalse(any("apple" in value.lower() for value in values), values)


if __name__ == "__main__":
    unittest.main()
