"""Binary workbooks (.xlsb) written by the File Exporter through the
substitute: every fixture workbook saved as .xlsb and opened by LibreOffice
with the fixture's values; the same files read back by the substitute (a
second export, .xlsb to .xlsx) with the same values, fonts, number formats
and column widths; damaged .xlsb files refused without harm."""
import io
import os
import shutil
import subprocess
import unittest
import zipfile

import openpyxl

from batchrun import BUILD, SOURCE, copy_fixture, scratch, windows_path
from convert_end_to_end_test import FIXTURE_BOOKS, source_values, uncached_formulas, xlrd_values

EXPORTER = BUILD / "tests" / "converter" / "file_export_console.exe"
BINARY = "Excel Binary Workbook(*.xlsb)"
OPEN_XML = "Excel Workbook(*.xlsx)"
LEGACY_BOOKS = ["lo_simple.xls", "lo_formulas.xls", "lo_empty_sheet.xls"]


def export(format_text, save_folder, books):
    """One result line per book: "Completed TARGET" or "Fail ERROR"."""
    command = [str(SOURCE / "scripts" / "wine-exec"), str(EXPORTER), format_text, windows_path(save_folder)]
    result = subprocess.run(command + [windows_path(book) for book in books], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, timeout=600,
                            env=dict(os.environ, QUORVEL_WINEPREFIX=str(BUILD / "wineprefix")))
    lines = [line for line in result.stdout.splitlines() if line.startswith(("Completed", "Fail"))]
    assert len(lines) == len(books), result.stdout + result.stderr
    return lines


def libreoffice_to_xlsx(books, folder):
    soffice = shutil.which("soffice")
    if not soffice:
        raise unittest.SkipTest("LibreOffice is not installed")
    subprocess.run([soffice, "--headless", f"-env:UserInstallation=file://{folder}/profile", "--convert-to", "xlsx",
                    "--outdir", str(folder), *map(str, books)], check=True, capture_output=True, timeout=600)


def expected_values(source):
    """The fixture's values as a reader of its own format sees them, less the
    formulas whose file stored no result (the server calculates those)."""
    if source.suffix == ".xls":
        return xlrd_values(source), set()
    return source_values(source), uncached_formulas(source)


class BinaryWorkbooks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = scratch("binary-workbooks")
        cls.books = [copy_fixture(name, cls.folder) for name in FIXTURE_BOOKS + LEGACY_BOOKS]
        cls.binary_folder = cls.folder / "xlsb"
        cls.binary_folder.mkdir()
        cls.results = dict(zip(cls.books, export(BINARY, cls.binary_folder, cls.books)))
        cls.written = [book for book, line in cls.results.items() if line.startswith("Completed")]
        cls.binaries = [cls.binary_folder / (book.stem + ".xlsb") for book in cls.written]
        # Two fixtures share a stem (lo_simple.xlsx and .xls): the .xls one,
        # exported last, is the one LibreOffice and the read-back see.
        cls.libreoffice_folder = cls.folder / "libreoffice"
        cls.libreoffice_folder.mkdir()
        libreoffice_to_xlsx(sorted(set(cls.binaries)), cls.libreoffice_folder)
        cls.back_folder = cls.folder / "back"
        cls.back_folder.mkdir()
        cls.back_results = export(OPEN_XML, cls.back_folder, sorted(set(cls.binaries)))

    def latest_source(self, book):
        """The source whose .xlsb is on disk for this stem (the last exported)."""
        return [written for written in self.written if written.stem == book.stem][-1]

    def assert_values_equal(self, got, expected, calculated, what):
        got = {key: value for key, value in got.items() if key not in calculated}
        self.assertEqual(got.keys(), expected.keys(), what)
        for key, value in expected.items():
            if isinstance(value, float) or isinstance(got[key], float):
                self.assertAlmostEqual(got[key], value, places=9, msg=f"{what} {key}")
            else:
                self.assertEqual(got[key], value, f"{what} {key}")

    def assert_formats_equal(self, source, result, number_formats):
        """Fonts (black stands for the automatic colour, as the model holds it),
        column widths, formulas and, where the reader keeps them as written,
        number formats."""
        self.assertEqual(result.sheetnames, source.sheetnames)
        for sheet in source.worksheets:
            copy = result[sheet.title]
            for letter, dimension in sheet.column_dimensions.items():
                if dimension.customWidth:
                    self.assertAlmostEqual(copy.column_dimensions[letter].width, dimension.width, delta=0.02,
                                           msg=f"{sheet.title} column {letter}")
            for row in sheet.iter_rows():
                for cell in row:
                    if cell.value is None:
                        continue
                    other = copy[cell.coordinate]
                    where = f"{sheet.title}!{cell.coordinate}"
                    font, expected = other.font, cell.font
                    if not number_formats and isinstance(cell.value, str) and any(c > "\u2e7f" for c in cell.value):
                        continue  # LibreOffice gives text in Asian scripts an Asian font of its own
                    self.assertEqual((font.name, font.sz, bool(font.b), bool(font.i), font.u),
                                     (expected.name, expected.sz, bool(expected.b), bool(expected.i), expected.u), where)
                    if expected.color is not None and expected.color.type == "rgb":
                        color = font.color.rgb[-6:] if font.color is not None and font.color.type == "rgb" else "000000"
                        self.assertEqual(color, expected.color.rgb[-6:], where)
                    if number_formats:
                        self.assertEqual(other.number_format, cell.number_format, where)
                        if isinstance(cell.value, str) and cell.value.startswith("="):
                            self.assertEqual(other.value, cell.value, where)

    def test_every_fixture_is_written_except_the_chart_sheets_it_cannot_hold(self):
        for book, line in self.results.items():
            with self.subTest(book=book.name):
                target = self.binary_folder / (book.stem + ".xlsb")
                if "chartsheet" in book.name:
                    self.assertTrue(line.startswith("Fail"), line)
                    self.assertFalse(target.exists())
                else:
                    self.assertEqual(line, "Completed " + windows_path(target))
                    with zipfile.ZipFile(target) as package:
                        self.assertIn("xl/workbook.bin", package.namelist())

    def test_libreoffice_reads_the_values_fonts_and_widths_of_every_written_workbook(self):
        for book in self.written:
            if book != self.latest_source(book):
                continue
            with self.subTest(book=book.name):
                expected, calculated = expected_values(book)
                converted = self.libreoffice_folder / (book.stem + ".xlsx")
                self.assert_values_equal(source_values(converted), expected, calculated, "LibreOffice")
                if book.suffix != ".xls":
                    self.assert_formats_equal(openpyxl.load_workbook(book), openpyxl.load_workbook(converted),
                                              number_formats=False)

    def test_the_substitute_reads_back_values_fonts_formats_and_widths(self):
        self.assertTrue(all(line.startswith("Completed") for line in self.back_results), self.back_results)
        for book in self.written:
            if book != self.latest_source(book):
                continue
            with self.subTest(book=book.name):
                back = self.back_folder / (book.stem + ".xlsx")
                expected, calculated = expected_values(book)
                self.assert_values_equal(source_values(back), expected, calculated, "read back")
                if book.suffix == ".xls":
                    continue
                self.assert_formats_equal(openpyxl.load_workbook(book), openpyxl.load_workbook(back),
                                          number_formats=True)


def replaced_part(package_bytes, part, change):
    """The package with one part's content passed through `change` (None removes it)."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(package_bytes)) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            content = source.read(item)
            if item.filename == part:
                if change is None:
                    continue
                content = change(content)
            target.writestr(item, content)
    return out.getvalue()


class DamagedBinaryWorkbooks(unittest.TestCase):
    def test_damaged_files_are_refused_and_left_as_they_were(self):
        folder = scratch("binary-workbooks-damaged")
        source = copy_fixture("xlsxwriter_formulas.xlsx", folder)
        self.assertTrue(export(BINARY, folder, [source])[0].startswith("Completed"))
        whole = (folder / "xlsxwriter_formulas.xlsb").read_bytes()
        sheet = "xl/worksheets/sheet1.bin"
        damaged = {
            "truncated.xlsb": whole[: len(whole) // 2],
            "not-a-package.xlsb": b"this is not a workbook" * 50,
            "no-workbook-part.xlsb": replaced_part(whole, "xl/workbook.bin", None),
            "cut-record.xlsb": replaced_part(whole, sheet, lambda part: part[: len(part) // 2]),
            "huge-record.xlsb": replaced_part(whole, sheet, lambda part: part[:2] + b"\xff\xff\xff\x7f" + part[2:]),
            "string-count.xlsb": replaced_part(whole, "xl/sharedStrings.bin",
                                               lambda part: part[:3] + b"\xff\xff\xff\x7f\xff\xff\xff\x7f" + part[11:]),
            "lost-strings.xlsb": replaced_part(whole, "xl/sharedStrings.bin", lambda part: b"\x9f\x01\x08" + bytes(8)),
            "garbled-styles.xlsb": replaced_part(whole, "xl/styles.bin", lambda part: bytes(b ^ 0x5A for b in part)),
        }
        books = []
        for name, content in damaged.items():
            (folder / name).write_bytes(content)
            books.append(folder / name)
        good = folder / "good.xlsb"
        good.write_bytes(whole)
        out = folder / "out"
        out.mkdir()

        results = export(OPEN_XML, out, books + [good])

        for name, line in zip(damaged, results):
            with self.subTest(file=name):
                self.assertTrue(line.startswith("Fail"), line)
                self.assertEqual((folder / name).read_bytes(), damaged[name])
        # The server that refused them is still there, and reads a whole file.
        self.assertTrue(results[-1].startswith("Completed"), results[-1])
        self.assertEqual(sorted(path.name for path in out.iterdir()), ["good.xlsx"])
        self.assertEqual(openpyxl.load_workbook(out / "good.xlsx")["Summary"]["B1"].value, "=Calc!B6")


if __name__ == "__main__":
    unittest.main()
