"""Project blocks of the Formula, Font and Properties operations, and the
readers that check what they leave: openpyxl, the package's own XML, and
LibreOffice (headless, converting to CSV with its own calculation)."""
import csv
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

from batchrun import BUILD


def formula_operation(formula, col_row, position_type=0, position=1, add_type=2, apply_to=0, sheet=""):
    return (6, [f"AddFormulaType:{add_type}", f"PositionType:{position_type}", f"Position:{position}",
                f"Formula:{formula}", f"ColRow:{col_row}", f"ApplyToObject:{apply_to}", f"SheetName:{sheet}",
                "Range:"])


def font_operation(flag, name="Courier New", size=8, color=0xF0F0F0, italic=0, bold=0, underline=0, cells="",
                   apply_to=0, sheet=""):
    return (3, [f"OperationFlag:{flag}", f"Name:{name}", f"Size:{size}", f"Color:{color}", f"Italic:{italic}",
                f"Bold:{bold}", f"Underline:{underline}", f"ApplyToObject:{apply_to}", f"SheetName:{sheet}",
                f"Range:{cells}"])


PROPERTY_KEYS = ("Title", "Subject", "Author", "Manager", "Company", "Category", "Keywords", "Comments", "Hyperlink")


def properties_operation(texts):
    """texts: {project key without colon: text}; the bits follow the keys given."""
    flag = sum(1 << PROPERTY_KEYS.index(key) for key in texts)
    return (4, [f"OperationFlag:{flag}"] + [f"{key}:{text}" for key, text in texts.items()]
            + ["ApplyToObject:0", "SheetName:", "Range:"])


def formulas(path):
    """{(sheet, cell): formula text} of every formula cell."""
    book = openpyxl.load_workbook(path)
    return {(sheet.title, cell.coordinate): cell.value for sheet in book.worksheets for row in sheet.iter_rows()
            for cell in row if isinstance(cell.value, str) and cell.value.startswith("=")}


def cached_values(path):
    """{(sheet, cell): value} as a reader that does not calculate sees it."""
    book = openpyxl.load_workbook(path, data_only=True)
    return {(sheet.title, cell.coordinate): cell.value for sheet in book.worksheets for row in sheet.iter_rows()
            for cell in row}


def package_xml(path, part):
    with zipfile.ZipFile(path) as package:
        return ET.fromstring(package.read(part))


def style_record_count(path):
    root = package_xml(path, "xl/styles.xml")
    ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    return len(root.find(ns + "cellXfs")), len(root.find(ns + "fonts"))


def without_cached_values(source, target):
    """A copy whose formulas carry no results, so that a reader has to compute them."""
    book = openpyxl.load_workbook(source)
    book.save(target)
    return target


def libreoffice_values(paths, work, infilter=None):
    """{(file stem, sheet): rows of raw cell texts} as LibreOffice computes and reads them;
    infilter names LibreOffice's import filter where it would not choose the spreadsheet one."""
    soffice = shutil.which("soffice")
    if not soffice:
        raise unittest.SkipTest("LibreOffice is not installed")
    out = pathlib.Path(work) / "lo-csv"
    out.mkdir(parents=True, exist_ok=True)
    profile = pathlib.Path(tempfile.mkdtemp(prefix="lo-profile-", dir=BUILD))
    try:
        subprocess.run([soffice, f"-env:UserInstallation={profile.as_uri()}", "--headless",
                        *([f"--infilter={infilter}"] if infilter else []), "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,UTF8,1,,1033,false,true,false,false,false,-1",
                        "--outdir", str(out), *map(str, paths)],
                       check=True, capture_output=True, timeout=600)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    result = {}
    for path in paths:
        stem = pathlib.Path(path).stem
        for sheet_file in out.glob(f"{stem}-*.csv"):
            with open(sheet_file, newline="", encoding="utf-8") as f:
                result[(stem, sheet_file.stem[len(stem) + 1:])] = list(csv.reader(f))
    return result


def same_value(ours, theirs):
    """Whether a cached value (openpyxl) and LibreOffice's raw CSV text agree."""
    if isinstance(ours, bool):
        return theirs == ("TRUE" if ours else "FALSE")
    if isinstance(ours, (int, float)):
        try:
            number = float(theirs[:-1]) / 100 if theirs.endswith("%") else float(theirs)
        except ValueError:
            return False
        return abs(number - ours) <= 1e-9 * max(1.0, abs(ours))
    if isinstance(ours, str) and ours.startswith("#"):
        # LibreOffice names some errors its own way (Err:502, Err:522).
        return theirs == ours or theirs.startswith("Err:") or theirs.startswith("#")
    return (ours or "") == theirs


def lo_cell(rows, coordinate):
    column, row = openpyxl.utils.cell.coordinate_from_string(coordinate)
    r, c = row - 1, openpyxl.utils.cell.column_index_from_string(column) - 1
    return rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
