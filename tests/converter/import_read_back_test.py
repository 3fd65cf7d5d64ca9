"""The File Importer's workbooks read by readers not written for this
project: openpyxl for .xlsx and xlrd for .xls hold the fields of each text
fixture as its expectations give them, split as the import was told."""
import json
import os
import pathlib
import re
import shutil
import subprocess
import unittest

import openpyxl
import xlrd

BUILD = pathlib.Path(os.environ["QUORVEL_BUILD_DIR"])
SOURCE = pathlib.Path(os.environ["QUORVEL_SOURCE_DIR"])
FIXTURES = pathlib.Path(os.environ["QUORVEL_FIXTURES_DIR"])
DRIVER = BUILD / "tests" / "converter" / "import_driver.exe"
EXPECTED = json.loads((FIXTURES / "text_expected.json").read_text(encoding="utf-8"))
NUMBER = re.compile(r"\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*")

# (fixture, name of the copy imported, extension saved, layout of the driver)
CASES = [
    ("comma.csv", "comma.csv", ".xlsx", "delimited:1001:1"),  # .csv: split at commas whatever is ticked
    ("semicolon.csv", "semicolon.txt", ".xls", "delimited:0100:1"),
    ("tab.txt", "tab.txt", ".xlsx", "delimited:1000:1"),
    ("quoted.csv", "quoted.txt", ".xls", "delimited:0010:1"),
    ("utf8_bom.txt", "utf8_bom.txt", ".xlsx", "delimited:1000:-4142"),
    ("cp1252.txt", "cp1252.txt", ".xls", "delimited:1000:2"),
    ("fixed.txt", "fixed.prn", ".xls", "fixed:3;-2;5;1"),
    ("data.prn", "data.prn", ".xlsx", "fixed:;10;;8;10;"),
]


def windows_path(path):
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def general_value(field):
    """What the General format makes of a typed field: a number, a boolean
    or the text itself."""
    if NUMBER.fullmatch(field):
        return float(field)
    if field.upper() in ("TRUE", "FALSE"):
        return field.upper() == "TRUE"
    return field


def read_rows(path):
    """The first sheet's cells as (row, column) -> value, empty cells left out."""
    cells = {}
    if path.suffix == ".xls":
        sheet = xlrd.open_workbook(str(path)).sheet_by_index(0)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_BOOLEAN:
                    cells[(r, c)] = bool(cell.value)
                elif cell.ctype != xlrd.XL_CELL_EMPTY and cell.value != "":
                    cells[(r, c)] = cell.value
        return cells
    sheet = openpyxl.load_workbook(path).worksheets[0]
    for r, row in enumerate(sheet.iter_rows(values_only=True)):
        for c, value in enumerate(row):
            if value is not None and value != "":
                cells[(r, c)] = float(value) if isinstance(value, int) and not isinstance(value, bool) else value
    return cells


class ImportReadBack(unittest.TestCase):
    def test_each_text_fixture_is_read_back_with_its_fields(self):
        folder = BUILD / "test-scratch" / "import-read-back"
        shutil.rmtree(folder, ignore_errors=True)
        (folder / "out").mkdir(parents=True)
        arguments = []
        for fixture, name, extension, layout in CASES:
            shutil.copyfile(FIXTURES / fixture, folder / name)
            arguments.append(f"{windows_path(folder / name)}|{extension}|{layout}")
        run = subprocess.run([str(SOURCE / "scripts" / "wine-exec"), str(DRIVER), windows_path(folder / "out"),
                              *arguments], capture_output=True, text=True, timeout=300)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

        for fixture, name, extension, layout in CASES:
            with self.subTest(fixture=fixture, saved=extension):
                expected = {}
                for r, fields in enumerate(EXPECTED[fixture]["rows"]):
                    for c, field in enumerate(fields):
                        if layout.startswith("fixed"):
                            field = field.rstrip(" ")  # a fixed-width field loses its padding
                        if field != "":
                            expected[(r, c)] = general_value(field)
                saved = folder / "out" / (pathlib.Path(name).stem + extension)
                self.assertEqual(read_rows(saved), expected)


if __name__ == "__main__":
    unittest.main()
