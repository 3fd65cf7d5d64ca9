"""Replace on copies of the fixture workbooks of three writers, run by the
console runner and read back by openpyxl: exactly the expected cells
change and nothing else does."""
import pathlib
import unittest

import openpyxl

from batchrun import copy_fixture, replace_operation, run_batch, scratch, statuses, windows_path, write_project

WRITERS = ("openpyxl", "xlsxwriter", "lo")


def cells(path):
    """{(sheet, cell): value} of every cell holding something; formulas as their text."""
    book = openpyxl.load_workbook(path)
    return {(sheet.title, cell.coordinate): cell.value
            for sheet in book.worksheets for row in sheet.iter_rows() for cell in row if cell.value is not None}


def sheet_names(path):
    return openpyxl.load_workbook(path).sheetnames


class ReplaceEndToEnd(unittest.TestCase):
    def run_replace(self, operations, kind="replace"):
        """Runs the operations on a copy of each writer's fixture; returns (original, changed) pairs."""
        folder = scratch("replace-" + self.id().split(".")[-1])
        originals = [pathlib.Path(copy_fixture(f"{writer}_{kind}.xlsx", folder, f"original-{writer}.xlsx"))
                     for writer in WRITERS]
        books = [copy_fixture(f"{writer}_{kind}.xlsx", folder) for writer in WRITERS]
        project = folder / "replace.pxl"
        write_project(project, books, operations)

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed"] * len(books))
        return list(zip(originals, books))

    def assert_changes(self, operations, changes, kind="replace"):
        """changes: {(sheet, cell): new value, None for an emptied cell}."""
        for original, changed in self.run_replace(operations, kind):
            with self.subTest(workbook=changed.name):
                expected = cells(original)
                for key, value in changes.items():
                    if value is None:
                        expected.pop(key, None)
                    else:
                        expected[key] = value
                self.assertEqual(cells(changed), expected)
                self.assertEqual(sheet_names(changed), sheet_names(original))

    def test_whole_cells_only_and_letter_case_as_asked(self):
        self.assert_changes(
            [replace_operation([("apple", "pear")], look_at=1, match_case=True)],
            {("Fruits", "B1"): "pear", ("Fruits", "C4"): "pear"})
        self.assert_changes(
            [replace_operation([("apple", "pear")], look_at=1, match_case=False)],
            {("Fruits", cell): "pear" for cell in ("A1", "B1", "C1", "D1", "C4")})

    def test_part_of_cells_on_the_one_sheet_named(self):
        self.assert_changes(
            [replace_operation([("apple", "pear")], look_at=2, match_case=True, apply_to=1, sheet="Fruits")],
            {("Fruits", "B1"): "pear", ("Fruits", "A2"): "Pinepear", ("Fruits", "B2"): "pear pie",
             ("Fruits", "D2"): "crabpear", ("Fruits", "A3"): "Apple Apple pear", ("Fruits", "A4"): "An pear a day",
             ("Fruits", "C4"): "pear", ("Fruits", "D4"): "pears"})

    def test_a_range_narrows_the_change_on_every_sheet(self):
        self.assert_changes(
            [replace_operation([("apple", "pear")], look_at=2, match_case=False, cells="A1:B2")],
            {("Fruits", "A1"): "pear", ("Fruits", "B1"): "pear", ("Fruits", "A2"): "Pinepear",
             ("Fruits", "B2"): "pear pie", ("Numbers", "A2"): "100 pears"})

    def test_pairs_apply_in_order_and_an_empty_replacement_empties_the_cell(self):
        self.assert_changes(
            [replace_operation([("Banana", "Cherry"), ("Cherry", "Date"), ("app", "")])],
            {("Fruits", "A5"): "Date", ("Fruits", "C3"): None})

    def test_the_whole_workbook_leaves_its_empty_sheet_alone(self):
        self.assert_changes(
            [replace_operation([("Header", "Title"), ("offset cell", "moved")])],
            {("Start", "A1"): "Title", ("End", "C3"): "moved"}, kind="empty_sheet")

    def test_a_workbook_that_cannot_be_saved_fails_instead_of_completing(self):
        folder = scratch("replace-read-only")
        book = copy_fixture("openpyxl_replace.xlsx", folder)
        book.chmod(0o444)
        project = folder / "replace.pxl"
        write_project(project, [book], [replace_operation([("apple", "pear")])])

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Fail"])
        self.assertIn(": Error Stop: 1/1", result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
