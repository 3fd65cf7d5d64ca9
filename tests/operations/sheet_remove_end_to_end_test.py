"""Sheet/Chart Remove on copies of the fixture workbooks, run by the console
runner: exactly what was asked goes, the rest reads back unchanged in
openpyxl; and charts from every writer survive an edit byte for byte."""
import subprocess
import unittest

import openpyxl
from openpyxl.workbook.defined_name import DefinedName

from batchrun import copy_fixture, replace_operation, run_batch, scratch, statuses, windows_path, write_project
from chart_workbooks import anchors, chart_parts, worksheet_charts

CHART_WRITERS = ("openpyxl", "xlsxwriter")
EMPTY_SHEET_WRITERS = ("openpyxl", "xlsxwriter", "lo")


def remove_operation(remove_type, name=""):
    return (10, [f"RemoveType:{remove_type}", f"RemoveName:{name}", "ApplyToObject:0", "SheetName:", "Range:"])


def values(path):
    book = openpyxl.load_workbook(path)
    return {(sheet.title, cell.coordinate): cell.value
            for sheet in book.worksheets for row in sheet.iter_rows() for cell in row if cell.value is not None}


def chart_names(path):
    return {sheet: [name for name, *_ in found] for sheet, found in anchors(path).items()}


class SheetRemoveEndToEnd(unittest.TestCase):
    def run_on(self, fixtures, operations):
        """Runs on a copy of each fixture; returns [(original, changed, status)]."""
        folder = scratch("remove-" + self.id().split(".")[-1])
        originals = [copy_fixture(fixture, folder, "original-" + fixture) for fixture in fixtures]
        books = [copy_fixture(fixture, folder) for fixture in fixtures]
        project = folder / "remove.pxl"
        write_project(project, books, operations)
        result = run_batch(windows_path(project), "--save")
        self.assertIn(result.returncode, (0, 1), result.stdout + result.stderr)
        return list(zip(originals, books, statuses(project)))

    def test_empty_worksheets_go_and_the_rest_stays(self):
        for original, book, status in self.run_on([f"{w}_empty_sheet.xlsx" for w in EMPTY_SHEET_WRITERS],
                                                  [remove_operation(0)]):
            with self.subTest(workbook=book.name):
                self.assertEqual(status, "Completed")
                self.assertEqual(openpyxl.load_workbook(book).sheetnames, ["Start", "End"])
                self.assertEqual(values(book), values(original))

    def test_defined_names_follow_the_sheets_that_stay(self):
        folder = scratch("remove-defined-names")
        book = folder / "names.xlsx"
        workbook = openpyxl.Workbook()
        workbook.active.title = "Data"
        workbook.active["A1"] = 5
        workbook.create_sheet("Empty")
        workbook.create_sheet("Other")["B2"] = "x"
        workbook.defined_names.append(DefinedName("Total", attr_text="Data!$A$1"))
        workbook.defined_names.append(DefinedName("EmptyLocal", localSheetId=1, attr_text="Empty!$A$1"))
        workbook.defined_names.append(DefinedName("OtherLocal", localSheetId=2, attr_text="Other!$B$2"))
        workbook.save(book)
        project = folder / "remove.pxl"
        write_project(project, [book], [remove_operation(0)])
        run_batch(windows_path(project), "--save")

        self.assertEqual(statuses(project), ["Completed"])
        saved = openpyxl.load_workbook(book)
        self.assertEqual(saved.sheetnames, ["Data", "Other"])
        names = {name.name: (name.localSheetId, name.attr_text) for name in saved.defined_names.definedName}
        self.assertEqual(names, {"Total": (None, "Data!$A$1"), "OtherLocal": (1, "Other!$B$2")})

    def test_each_named_removal_takes_exactly_its_target(self):
        cases = {
            "worksheet": (remove_operation(1, "Sales"), ["Revenue Chart"], {"Revenue Chart": ["Chart 1"]}),
            "chart sheet": (remove_operation(2, "Revenue Chart"), ["Sales"], {"Sales": ["RevenueTrend"]}),
            "chart sheet, other letter case": (remove_operation(2, "revenue chart"), ["Sales", "Revenue Chart"],
                                               {"Sales": ["RevenueTrend"], "Revenue Chart": ["Chart 1"]}),
            "embedded chart": (remove_operation(3, "RevenueTrend"), ["Sales", "Revenue Chart"],
                               {"Sales": [], "Revenue Chart": ["Chart 1"]}),
            "nothing of that name": (remove_operation(1, "Nowhere"), ["Sales", "Revenue Chart"],
                                     {"Sales": ["RevenueTrend"], "Revenue Chart": ["Chart 1"]}),
        }
        for case, (operation, sheets, charts) in cases.items():
            for original, book, status in self.run_on([f"{w}_chartsheet.xlsx" for w in CHART_WRITERS], [operation]):
                with self.subTest(case=case, workbook=book.name):
                    self.assertEqual(status, "Completed")
                    self.assertEqual(openpyxl.load_workbook(book).sheetnames, sheets)
                    self.assertEqual(chart_names(book), charts)
                    kept = {key: value for key, value in values(original).items() if key[0] in sheets}
                    self.assertEqual(values(book), kept)
                    # The charts left are read by openpyxl with the series they had.
                    self.assertEqual({sheet: len(found) for sheet, found in worksheet_charts(book).items()},
                                     {sheet: len(names) for sheet, names in charts.items()})

    def test_the_last_visible_sheet_stays(self):
        folder = scratch("remove-last-sheet")
        only, empty = folder / "only.xlsx", folder / "empty.xlsx"
        workbook = openpyxl.Workbook()
        workbook.active.title = "Only"
        workbook.active["A1"] = "kept"
        workbook.create_sheet("Hidden").sheet_state = "hidden"
        workbook.save(only)
        workbook = openpyxl.Workbook()
        workbook.active.title = "First"
        workbook.create_sheet("Second")
        workbook.save(empty)
        before = only.read_bytes()

        project = folder / "remove-only.pxl"
        write_project(project, [only], [remove_operation(1, "Only")])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Fail"])
        self.assertEqual(only.read_bytes(), before)

        # Every worksheet is empty: all but the last are removed.
        project = folder / "remove-empty.pxl"
        write_project(project, [empty], [remove_operation(0)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"])
        self.assertEqual(openpyxl.load_workbook(empty).sheetnames, ["Second"])

    def test_charts_of_every_writer_survive_an_edit_byte_for_byte(self):
        fixtures = [f"{w}_chartsheet.xlsx" for w in CHART_WRITERS]
        folder = scratch("remove-charts-kept")
        # LibreOffice writes its own chart parts when it saves the workbook again.
        source = folder / "source"
        source.mkdir()
        subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/lo-profile", "--headless",
                        "--convert-to", "xlsx", "--outdir", str(folder),
                        str(copy_fixture("openpyxl_chartsheet.xlsx", source, "lo_chartsheet.xlsx"))],
                       check=True, capture_output=True, timeout=300)
        for original, book, status in self.run_on(fixtures, [replace_operation([("Jan", "January")])]):
            with self.subTest(workbook=book.name):
                self.assertEqual(status, "Completed")
                self.assertEqual(values(book)[("Sales", "A2")], "January")
                self.assertEqual(chart_parts(book), chart_parts(original))
                self.assertTrue(chart_parts(book))
        lo_book = folder / "lo_chartsheet.xlsx"
        before = chart_parts(lo_book)
        self.assertTrue(before)
        project = folder / "lo.pxl"
        write_project(project, [lo_book], [replace_operation([("Jan", "January")])])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"])
        self.assertEqual(chart_parts(lo_book), before)


if __name__ == "__main__":
    unittest.main()
