"""File conversion run by the console runner on real workbooks: which files
each output format, scope and conflict rule writes, and what the runner
reports when a conversion cannot save."""
import datetime
import pathlib
import subprocess
import unittest

import openpyxl
import xlrd
from openpyxl.chart import BarChart, Reference

from batchrun import FIXTURES, copy_fixture, run_batch, scratch, statuses, windows_path, write_project


def convert_operation(output_format, conflict=0, apply_to=0, sheet=""):
    return (2, [f"OutputFormat:{output_format}", f"FileConflict:{conflict}",
                f"ApplyToObject:{apply_to}", f"SheetName:{sheet}", "Range:"])


def make_data_empty_chart_book(path):
    """Worksheets Data (values) and Empty (nothing), and a chart sheet."""
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    for row in (("Month", "Sales"), ("Jan", 10), ("Feb", 20)):
        data.append(row)
    book.create_sheet("Empty")
    chart = BarChart()
    chart.add_data(Reference(data, min_col=2, min_row=1, max_row=3), titles_from_data=True)
    book.create_chartsheet("Chart").add_chart(chart)
    book.save(path)
    return path


def files_in(folder):
    return sorted(path.name for path in pathlib.Path(folder).iterdir() if path.suffix != ".pxl")


class ConvertEndToEnd(unittest.TestCase):
    def run_project(self, folder, books, operations, expect_code=0):
        project = folder / "convert.pxl"
        write_project(project, books, operations)
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(result.returncode, expect_code, result.stdout + result.stderr)
        return result, statuses(project)

    def test_sheet_formats_write_one_file_per_worksheet_with_content(self):
        folder = scratch("convert-sheets")
        book = make_data_empty_chart_book(folder / "Book1.xlsx")
        dotted = copy_fixture("lo_simple.xls", folder, "report.final.xls")

        _, status = self.run_project(folder, [book, dotted], [convert_operation(6)])

        self.assertEqual(status, ["Completed", "Completed"])
        self.assertEqual(files_in(folder), ["Book1.xlsx", "Book1_Data.csv", "report.final.xls",
                                            "report.final_Inventory.csv", "report.final_Misc Notes.csv"])
        self.assertEqual((folder / "Book1_Data.csv").read_text().splitlines(), ["Month,Sales", "Jan,10", "Feb,20"])

        # A named sheet is asked whether it is empty: nothing is written for it.
        (folder / "Book1_Data.csv").unlink()
        _, status = self.run_project(folder, [book], [convert_operation(6, apply_to=1, sheet="Empty")])
        self.assertEqual(status, ["Completed"])
        self.assertEqual(files_in(folder), ["Book1.xlsx", "report.final.xls", "report.final_Inventory.csv",
                                            "report.final_Misc Notes.csv"])

    def test_a_workbook_format_for_one_named_sheet_goes_the_sheet_way(self):
        folder = scratch("convert-named-sheet")
        source = openpyxl.Workbook()
        source.active.title = "Data"
        source.active.append(("Month", "Sales"))
        source.create_sheet("Other")["A1"] = "other"
        source.save(folder / "Book1.xlsx")

        _, status = self.run_project(folder, [folder / "Book1.xlsx"], [convert_operation(56, apply_to=1, sheet="Data")])

        self.assertEqual(status, ["Completed"])
        self.assertEqual(files_in(folder), ["Book1.xlsx", "Book1_Data.xls"])
        self.assertEqual(xlrd.open_workbook(str(folder / "Book1_Data.xls")).sheet_by_name("Data").cell_value(0, 1),
                         "Sales")

    def test_no_sheet_to_convert_fails_with_a_reason(self):
        folder = scratch("convert-no-sheet")
        book = make_data_empty_chart_book(folder / "Book1.xlsx")

        _, status = self.run_project(folder, [book], [convert_operation(6, apply_to=1, sheet="Chart")], 1)

        self.assertEqual(status, ["Fail"])
        self.assertEqual(files_in(folder), ["Book1.xlsx"])

    def test_conflict_rules(self):
        folder = scratch("convert-conflicts")
        book = copy_fixture("openpyxl_simple.xlsx", folder, "Book1.xlsx")
        (folder / "Book1.xls").write_text("first")
        (folder / "Book1_001.xls").write_text("second")
        (folder / "Book1_Inventory.csv").write_text("kept")

        _, status = self.run_project(folder, [book], [convert_operation(56, conflict=2), convert_operation(6, conflict=1)])

        self.assertEqual(status, ["Completed"])
        self.assertEqual((folder / "Book1.xls").read_text(), "first")
        self.assertEqual((folder / "Book1_001.xls").read_text(), "second")
        self.assertEqual(xlrd.open_workbook(str(folder / "Book1_002.xls")).sheet_names(), ["Inventory", "Misc Notes"])
        # Skip keeps the file that is there and writes the one that is missing.
        self.assertEqual((folder / "Book1_Inventory.csv").read_text(), "kept")
        self.assertTrue((folder / "Book1_Misc Notes.csv").read_text("cp1252", "replace").startswith("Key,Value"))

        _, status = self.run_project(folder, [book], [convert_operation(56, conflict=0)])
        self.assertEqual(status, ["Completed"])
        self.assertEqual(xlrd.open_workbook(str(folder / "Book1.xls")).sheet_names(), ["Inventory", "Misc Notes"])

    def test_formats_that_cannot_be_saved_fail_the_file_with_a_reason(self):
        folder = scratch("convert-failures")
        book = copy_fixture("openpyxl_simple.xlsx", folder, "Book1.xlsx")

        for code in (99, 50, 52):
            with self.subTest(code=code):
                _, status = self.run_project(folder, [book], [convert_operation(code)], 1)
                self.assertEqual(status, ["Fail"])
                self.assertEqual(files_in(folder), ["Book1.xlsx"])

        # A save the application refuses: its own reason reaches the note.
        charts = make_data_empty_chart_book(folder / "Charts.xlsx")
        result, status = self.run_project(folder, [charts], [convert_operation(56)], 1)
        self.assertEqual(status, ["Fail"])
        self.assertRegex(result.stdout, r"Can not save workbook as \[.*Charts\.xls\] in format 56: SaveAs: .*chart sheets")
        self.assertNotIn("Charts.xls", files_in(folder))


FIXTURE_BOOKS = sorted(path.name for path in FIXTURES.glob("*.xlsx") if "_big" not in path.name)


def source_values(path):
    """{(sheet, cell): value} of the worksheets as openpyxl reads their last results; dates as serials."""
    book = openpyxl.load_workbook(path, data_only=True)
    values = {}
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    value = (value - datetime.datetime(1899, 12, 30)).total_seconds() / 86400
                values[(sheet.title, cell.coordinate)] = value
    return values


def uncached_formulas(path):
    """The cells of a workbook that hold a formula with no stored result (as
    openpyxl writes them); the server calculates those when it opens the file."""
    formulas = openpyxl.load_workbook(path)
    results = openpyxl.load_workbook(path, data_only=True)
    return {(sheet.title, cell.coordinate)
            for sheet in formulas.worksheets for row in sheet.iter_rows() for cell in row
            if isinstance(cell.value, str) and cell.value.startswith("=")
            and results[sheet.title][cell.coordinate].value is None}


def converted_values(target, source):
    """xlrd_values of the converted file, less the results the server
    calculated for formulas whose source file stored none."""
    calculated = uncached_formulas(source)
    return {key: value for key, value in xlrd_values(target).items() if key not in calculated}


def xlrd_values(path):
    """The same from a legacy workbook, read by xlrd."""
    book = xlrd.open_workbook(str(path))
    values = {}
    for sheet in book.sheets():
        for row in range(sheet.nrows):
            for col in range(sheet.ncols):
                cell = sheet.cell(row, col)
                # An empty text is what a formula without a last result shows.
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) or cell.value == "":
                    continue
                value = bool(cell.value) if cell.ctype == xlrd.XL_CELL_BOOLEAN else cell.value
                if cell.ctype == xlrd.XL_CELL_ERROR:
                    value = xlrd.error_text_from_code[cell.value]
                values[(sheet.name, xlrd.cellname(row, col))] = value
    return values


def fits_cp1252(values):
    try:
        for value in values.values():
            if isinstance(value, str):
                value.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


class LegacyWorkbooks(unittest.TestCase):
    def convert_fixtures(self, name, code):
        folder = scratch(name)
        books = [copy_fixture(fixture, folder) for fixture in FIXTURE_BOOKS]
        project = folder / "convert.pxl"
        write_project(project, books, [convert_operation(code)])
        run_batch(windows_path(project), "--save")
        return folder, books, statuses(project)

    def assert_values_equal(self, got, expected):
        self.assertEqual(got.keys(), expected.keys())
        for key, value in expected.items():
            if isinstance(value, float) or isinstance(got[key], float):
                self.assertAlmostEqual(got[key], value, places=9, msg=key)
            else:
                self.assertEqual(got[key], value, key)

    def test_every_fixture_saved_as_97_2003_and_read_by_xlrd(self):
        folder, books, status = self.convert_fixtures("convert-xls-56", 56)
        for book, state in zip(books, status):
            with self.subTest(book=book.name):
                target = book.with_suffix(".xls")
                if "chartsheet" in book.name:
                    # A chart cannot be written here: the file fails, nothing is written.
                    self.assertEqual(state, "Fail")
                    self.assertFalse(target.exists())
                    continue
                self.assertEqual(state, "Completed")
                self.assert_values_equal(converted_values(target, book), source_values(book))

    def test_column_widths_go_with_the_workbook(self):
        folder = scratch("convert-xls-widths")
        books = [copy_fixture(f"{writer}_styled.xlsx", folder) for writer in ("lo", "openpyxl", "xlsxwriter")]
        project = folder / "convert.pxl"
        write_project(project, books, [convert_operation(56)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"] * 3)
        for book in books:
            with self.subTest(book=book.name):
                source = openpyxl.load_workbook(book).worksheets[0]
                converted = xlrd.open_workbook(str(book.with_suffix(".xls")), formatting_info=True).sheet_by_index(0)
                for col, letter in enumerate("ABCD"):
                    self.assertAlmostEqual(converted.colinfo_map[col].width / 256,
                                           source.column_dimensions[letter].width, places=2)

    def test_dates_counted_from_1904_keep_their_day_in_legacy_and_csv_files(self):
        folder = scratch("convert-1904")
        book = openpyxl.Workbook()
        book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
        book.active["A1"] = datetime.date(2018, 12, 28)
        book.active["A1"].number_format = "yyyy-mm-dd"
        source = folder / "mac.xlsx"
        book.save(source)
        project = folder / "convert.pxl"
        write_project(project, [source], [convert_operation(56), convert_operation(6)])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"], result.stdout)
        legacy = xlrd.open_workbook(str(folder / "mac.xls"))
        self.assertEqual(legacy.datemode, 1)
        self.assertEqual(xlrd.xldate_as_datetime(legacy.sheet_by_index(0).cell_value(0, 0), legacy.datemode),
                         datetime.datetime(2018, 12, 28))
        self.assertEqual((folder / "mac_Sheet.csv").read_text().splitlines(), ["2018-12-28"])

    def test_every_fixture_saved_as_5_95_and_read_by_xlrd_or_refused_for_its_text(self):
        folder, books, status = self.convert_fixtures("convert-xls-39", 39)
        for book, state in zip(books, status):
            with self.subTest(book=book.name):
                target = book.with_suffix(".xls")
                expected = source_values(book)
                if "chartsheet" in book.name or not fits_cp1252(expected):
                    self.assertEqual(state, "Fail")
                    self.assertFalse(target.exists())
                    continue
                self.assertEqual(state, "Completed")
                self.assertIn(xlrd.open_workbook(str(target)).biff_version, (50, 70))  # 5.0 or 95
                self.assert_values_equal(converted_values(target, book), expected)

    def test_legacy_files_of_another_writer_open_with_their_values(self):
        folder = scratch("convert-xls-open")
        books = [copy_fixture(fixture, folder) for fixture in ("lo_simple.xls", "lo_formulas.xls", "lo_empty_sheet.xls")]
        project = folder / "convert.pxl"
        write_project(project, books, [convert_operation(51), convert_operation(56, conflict=2)])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"] * 3, result.stdout)
        for book in books:
            with self.subTest(book=book.name):
                expected = xlrd_values(book)
                self.assertEqual(source_values(book.with_suffix(".xlsx")).keys(), expected.keys())
                self.assert_values_equal(xlrd_values(book.with_name(book.stem + "_001.xls")), expected)
        formulas = openpyxl.load_workbook(folder / "lo_formulas.xlsx")
        self.assertEqual(formulas["Calc"]["D2"].value, '=IF(B2>25,"high","low")')
        self.assertEqual(formulas["Summary"]["B4"].value, '=CONCATENATE(Calc!A2," & ",Calc!A3)')

    def test_damaged_legacy_files_are_refused_and_left_as_they_were(self):
        folder = scratch("convert-xls-damaged")
        whole = (FIXTURES / "lo_simple.xls").read_bytes()
        damaged = {
            "truncated.xls": whole[:3000],
            "not-compound.xls": b"this is not a workbook" * 50,
            "bad-chain.xls": whole[:48] + b"\xff\xff\xff\x7f" + whole[52:],
            "bad-records.xls": whole[:1536] + bytes(b ^ 0x5A for b in whole[1536:4000]) + whole[4000:],
        }
        books = []
        for name, content in damaged.items():
            (folder / name).write_bytes(content)
            books.append(folder / name)
        books.append(copy_fixture("lo_simple.xls", folder, "good.xls"))
        project = folder / "convert.pxl"
        write_project(project, books, [convert_operation(51)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Fail"] * len(damaged) + ["Completed"])
        for name, content in damaged.items():
            self.assertEqual((folder / name).read_bytes(), content)
        self.assertEqual(files_in(folder), sorted(list(damaged) + ["good.xls", "good.xlsx"]))


TABLE_CODES = {6: ".csv", 24: ".csv", 23: ".csv", 21: ".txt", 20: ".txt", 42: ".txt", 44: ".htm", 45: ".mht",
               39: ".xls", 56: ".xls", 43: ".xls", 51: ".xlsx", 57: ".pdf"}


def first_values(path):
    """The text of A1 and B2 of the first sheet, as the file's own kind of reader sees them."""
    suffix = path.suffix
    if suffix == ".xls":
        sheet = xlrd.open_workbook(str(path)).sheet_by_index(0)
        return [sheet.cell_value(0, 0), str(int(sheet.cell_value(1, 1)))]
    if suffix == ".xlsx":
        sheet = openpyxl.load_workbook(path).worksheets[0]
        return [sheet["A1"].value, str(sheet["B2"].value)]
    raw = path.read_bytes()
    text = raw.decode("utf-16") if raw.startswith(b"\xff\xfe") else raw.decode("cp1252")
    return [value for value in ("Month", "120") if value in text]


class EveryListedFormat(unittest.TestCase):
    def test_every_code_of_the_table_writes_its_format_or_fails(self):
        folder = scratch("convert-every-code")
        for code, extension in TABLE_CODES.items():
            with self.subTest(code=code):
                source = openpyxl.Workbook()
                source.active.title = "Sales"
                source.active.append(("Month", "Revenue"))
                source.active.append(("Jan", 120))
                book = folder / f"book{code}.xlsx"
                source.save(book)
                project = folder / f"convert{code}.pxl"
                write_project(project, [book], [convert_operation(code)])
                run_batch(windows_path(project), "--save")
                whole_book = code in (39, 43, 45, 51, 56)
                target = book.with_suffix(extension) if whole_book else folder / f"book{code}_Sales{extension}"
                if code == 57:
                    self.assertEqual(statuses(project), ["Completed"])
                    text = subprocess.run(["pdftotext", str(target), "-"], capture_output=True, text=True,
                                          check=True).stdout.split()
                    for word in ("Month", "Revenue", "Jan", "120"):
                        self.assertIn(word, text)
                    continue
                self.assertEqual(statuses(project), ["Completed"])
                self.assertEqual(first_values(target), ["Month", "120"])


if __name__ == "__main__":
    unittest.main()
