"""The project's [Options] block run by the console runner on copies of the
fixture workbooks and text files, read back by openpyxl: results in another
folder with the sources byte-identical, Rename, a resumed run on the same
copy, a missing save folder, Stop on error, and a delimited text source
saved as a workbook."""
import unittest

import openpyxl

from batchrun import (copy_fixture, replace_operation, run_batch, scratch, statuses, targets, windows_path,
                      write_project)

APPLE_TO_PEAR = replace_operation([("apple", "pear")], look_at=1, match_case=True)
BANANA_TO_MANGO = replace_operation([("Banana", "Mango")], look_at=1, match_case=True)
WRITERS = ("openpyxl", "xlsxwriter", "lo")


def options(save_folder=None, rename=False, stop_on_error=False, **text):
    block = {"FolderSaveFlag": int(save_folder is not None), "SaveFolder": windows_path(save_folder) if save_folder else "",
             "CreateConflict": int(rename), "ErrorAction": 0 if stop_on_error else 1}
    block.update(text)
    return block


def cell(path, sheet, reference):
    return openpyxl.load_workbook(path)[sheet][reference].value


def fruits(path):
    sheet = openpyxl.load_workbook(path)["Fruits"]
    return [[c.value for c in row] for row in sheet.iter_rows()]


class SaveFolder(unittest.TestCase):
    def test_results_go_to_the_save_folder_and_the_sources_stay_byte_identical(self):
        folder = scratch("options-save-folder")
        out = folder / "results"
        out.mkdir()
        sources = [copy_fixture(f"{writer}_replace.xlsx", folder) for writer in WRITERS]
        before = {source: source.read_bytes() for source in sources}
        project = folder / "folder.pxl"
        write_project(project, sources, [APPLE_TO_PEAR, BANANA_TO_MANGO], options(out))

        shown = run_batch(windows_path(project), "--show-options")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertIn("FolderSaveFlag: 1 (Save to specific directory)", shown.stdout)
        self.assertIn("SaveFolder: " + windows_path(out), shown.stdout)
        self.assertIn("ErrorAction: 1 (Continue)", shown.stdout)

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed"] * 3)
        self.assertEqual(targets(project), [windows_path(out / source.name) for source in sources])
        for source in sources:
            with self.subTest(workbook=source.name):
                self.assertEqual(source.read_bytes(), before[source])
                self.assertIn("    -> " + windows_path(out / source.name), result.stdout)
                expected = fruits(source)
                expected[0][1] = expected[3][2] = "pear"
                expected[4][0] = "Mango"
                self.assertEqual(fruits(out / source.name), expected)

        # Overwrite: a second run replaces the copies instead of adding names.
        write_project(project, sources, [APPLE_TO_PEAR], options(out))
        self.assertEqual(run_batch(windows_path(project)).returncode, 0)
        self.assertEqual(sorted(p.name for p in out.iterdir()), sorted(s.name for s in sources))
        self.assertEqual(cell(out / sources[0].name, "Fruits", "A5"), "Banana")

    def test_rename_numbers_each_new_copy_and_a_resumed_run_keeps_its_copy(self):
        folder = scratch("options-rename")
        out = folder / "results"
        out.mkdir()
        source = copy_fixture("openpyxl_replace.xlsx", folder, "book.xlsx")
        before = source.read_bytes()
        project = folder / "rename.pxl"
        for run in range(3):
            write_project(project, [source], [APPLE_TO_PEAR], options(out, rename=True))
            self.assertEqual(run_batch(windows_path(project), "--save").returncode, 0)
        self.assertEqual(sorted(p.name for p in out.iterdir()), ["book.xlsx", "book_001.xlsx", "book_002.xlsx"])
        self.assertEqual(targets(project), [windows_path(out / "book_002.xlsx")])

        # Stopped before its second operation: the next run goes on with the
        # copy it made, running the second operation only.
        made = out / "book_002.xlsx"
        write_project(project, [(source, "Stop at: 2/2", [made])], [APPLE_TO_PEAR, BANANA_TO_MANGO],
                      options(out, rename=True))
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed"])
        self.assertEqual(targets(project), [windows_path(made)])
        self.assertEqual(len(list(out.iterdir())), 3)
        self.assertEqual(cell(made, "Fruits", "A5"), "Mango")
        self.assertEqual(cell(made, "Fruits", "B1"), "pear")
        self.assertEqual(source.read_bytes(), before)

    def test_a_missing_save_folder_stops_the_run_before_any_file_is_touched(self):
        folder = scratch("options-missing-folder")
        source = copy_fixture("openpyxl_replace.xlsx", folder, "book.xlsx")
        before = source.read_bytes()
        project = folder / "missing.pxl"
        write_project(project, [source], [APPLE_TO_PEAR], options(folder / "not-there"))
        project_before = project.read_bytes()

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 2, result.stdout)
        self.assertIn("The save folder " + windows_path(folder / "not-there") + " does not exist", result.stderr)
        self.assertEqual(source.read_bytes(), before)
        self.assertEqual(project.read_bytes(), project_before)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["book.xlsx", "missing.pxl"])


class ErrorAction(unittest.TestCase):
    def test_stop_ends_the_run_after_the_failing_file_and_the_next_run_starts_there(self):
        folder = scratch("options-stop-on-error")
        first = copy_fixture("openpyxl_replace.xlsx", folder, "first.xlsx")
        last = copy_fixture("openpyxl_replace.xlsx", folder, "last.xlsx")
        before = last.read_bytes()
        missing = folder / "missing.xlsx"
        project = folder / "stop.pxl"
        write_project(project, [first, missing, last], [APPLE_TO_PEAR], options(stop_on_error=True))

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed", "Fail", "Unprocessed"])
        self.assertEqual(cell(first, "Fruits", "B1"), "pear")
        self.assertEqual(last.read_bytes(), before)

        missing.write_bytes(first.read_bytes())
        self.assertEqual(run_batch(windows_path(project), "--save").returncode, 0)
        self.assertEqual(statuses(project), ["Completed"] * 3)
        self.assertEqual(cell(last, "Fruits", "B1"), "pear")


class TextSources(unittest.TestCase):
    def test_a_semicolon_csv_is_parsed_with_the_options_and_saved_as_xlsx_beside_it(self):
        folder = scratch("options-csv")
        source = copy_fixture("semicolon.csv", folder, "prices.csv")
        before = source.read_bytes()
        project = folder / "csv.pxl"
        tea = replace_operation([("Tea", "Black tea")], look_at=1, match_case=True)
        write_project(project, [source], [tea],
                      options(TextTab=0, TextSemicolon=1, TextComma=0, TextQualifier=1, DefaultFormat=50))

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        workbook = folder / "prices.xlsx"
        self.assertEqual(targets(project), [windows_path(workbook)])
        self.assertEqual(source.read_bytes(), before)
        rows = [[c.value for c in row] for row in openpyxl.load_workbook(workbook).worksheets[0].iter_rows()]
        self.assertEqual(rows[0], ["code", "product", "price", "qty", "note"])
        self.assertEqual(rows[1][:2], ["A-1", "Black tea"])
        self.assertEqual(rows[2][4], "contains ; semicolon")
        self.assertEqual(rows[4][1], "Chai, spiced")
        self.assertEqual(len(rows), 5)


if __name__ == "__main__":
    unittest.main(verbosity=2)
