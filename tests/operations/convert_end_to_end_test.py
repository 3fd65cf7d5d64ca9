"""File conversion run by the console runner on real workbooks: which files
each output format, scope and conflict rule writes, and what the runner
reports when a conversion cannot save."""
import pathlib
import unittest

import openpyxl
from openpyxl.chart import BarChart, Reference

from batchrun import copy_fixture, run_batch, scratch, statuses, windows_path, write_project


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
        dotted = copy_fixture("openpyxl_replace.xlsx", folder, "report.final.xlsx")

        _, status = self.run_project(folder, [book, dotted], [convert_operation(6)])

        self.assertEqual(status, ["Completed", "Completed"])
        self.assertEqual(files_in(folder), ["Book1.xlsx", "Book1_Data.csv", "report.final.xlsx",
                                            "report.final_Fruits.csv", "report.final_Numbers.csv"])
        self.assertEqual((folder / "Book1_Data.csv").read_text().splitlines(), ["Month,Sales", "Jan,10", "Feb,20"])

    def test_a_workbook_format_for_one_named_sheet_goes_the_sheet_way(self):
        folder = scratch("convert-named-sheet")
        book = make_data_empty_chart_book(folder / "Book1.xlsx")

        _, status = self.run_project(folder, [book], [convert_operation(51, apply_to=1, sheet="Data")])

        self.assertEqual(status, ["Completed"])
        self.assertEqual(files_in(folder), ["Book1.xlsx", "Book1_Data.xlsx"])
        self.assertEqual(openpyxl.load_workbook(folder / "Book1_Data.xlsx")["Data"]["B3"].value, 20)

    def test_no_sheet_to_convert_fails_with_a_reason(self):
        folder = scratch("convert-no-sheet")
        book = make_data_empty_chart_book(folder / "Book1.xlsx")

        _, status = self.run_project(folder, [book], [convert_operation(6, apply_to=1, sheet="Chart")], 1)

        self.assertEqual(status, ["Fail"])
        self.assertEqual(files_in(folder), ["Book1.xlsx"])

    def test_conflict_rules(self):
        folder = scratch("convert-conflicts")
        book = copy_fixture("openpyxl_simple.xlsx", folder, "Book1.xlsx")
        (folder / "Book1.mht").write_text("first")
        (folder / "Book1_001.mht").write_text("second")
        (folder / "Book1_Inventory.csv").write_text("kept")

        _, status = self.run_project(folder, [book], [convert_operation(45, conflict=2), convert_operation(6, conflict=1)])

        self.assertEqual(status, ["Completed"])
        self.assertEqual((folder / "Book1.mht").read_text(), "first")
        self.assertEqual((folder / "Book1_001.mht").read_text(), "second")
        self.assertIn("Content-Type: multipart/related", (folder / "Book1_002.mht").read_text())
        # Skip keeps the file that is there and writes the one that is missing.
        self.assertEqual((folder / "Book1_Inventory.csv").read_text(), "kept")
        self.assertTrue((folder / "Book1_Misc Notes.csv").read_text("cp1252", "replace").startswith("Key,Value"))

        _, status = self.run_project(folder, [book], [convert_operation(45, conflict=0)])
        self.assertEqual(status, ["Completed"])
        self.assertIn("Content-Type: multipart/related", (folder / "Book1.mht").read_text())

    def test_formats_that_cannot_be_saved_fail_the_file_with_a_reason(self):
        folder = scratch("convert-failures")
        book = copy_fixture("openpyxl_simple.xlsx", folder, "Book1.xlsx")

        for code in (99, 50, 52, 57):
            with self.subTest(code=code):
                _, status = self.run_project(folder, [book], [convert_operation(code)], 1)
                self.assertEqual(status, ["Fail"])
                self.assertEqual(files_in(folder), ["Book1.xlsx"])


if __name__ == "__main__":
    unittest.main()
