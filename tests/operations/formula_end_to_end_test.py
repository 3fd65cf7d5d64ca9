"""Formula on copies of the formula fixtures of three writers, run by the
console runner: the formula text openpyxl reads, the value it caches, and
the value LibreOffice computes from the same text all agree."""
import pathlib
import unittest

from batchrun import copy_fixture, run_batch, scratch, statuses, write_project, windows_path
from operations_end_to_end_support import (cached_values, formula_operation, formulas, libreoffice_values, lo_cell,
                                           same_value, without_cached_values)

WRITERS = ("openpyxl", "xlsxwriter", "lo")


class FormulaEndToEnd(unittest.TestCase):
    def run_formula(self, operation, expect_status="Completed"):
        """Runs the operation on each writer's formula fixture; returns (original, changed) pairs."""
        folder = scratch("formula-" + self.id().split(".")[-1])
        originals = [copy_fixture(f"{w}_formulas.xlsx", folder, f"original-{w}.xlsx") for w in WRITERS]
        books = [copy_fixture(f"{w}_formulas.xlsx", folder) for w in WRITERS]
        project = folder / "formula.pxl"
        write_project(project, books, [operation])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), [expect_status] * len(books), result.stdout + result.stderr)
        return list(zip(originals, books))

    def assert_formulas(self, operation, expected, others_stay=True):
        """expected: {(sheet, cell): (formula, cached value)}; every other formula stays unless told."""
        for original, changed in self.run_formula(operation):
            with self.subTest(workbook=changed.name):
                found = formulas(changed)
                values = cached_values(changed)
                for key, (formula, value) in expected.items():
                    self.assertEqual(found.get(key), formula, key)
                    self.assertEqual(values.get(key), value, key)
                before = formulas(original) if others_stay else {}
                for key, formula in before.items():
                    if key not in expected:
                        self.assertEqual(found.get(key), formula, key)

    def test_a_row_overwritten_in_the_listed_columns_of_every_sheet(self):
        self.assert_formulas(
            formula_operation('=LEN(R1C)&"!"', "c,a", position_type=0, position=3),
            {("Calc", "A3"): ('=LEN(A$1)&"!"', "6!"), ("Calc", "C3"): ('=LEN(C$1)&"!"', "6!"),
             ("Summary", "A3"): ('=LEN(A$1)&"!"', "11!"), ("Summary", "C3"): ('=LEN(C$1)&"!"', "0!")})

    def test_last_row_overwrite_insert_after_and_insert_in_front_of(self):
        total = "=SUM(R2C:R[-1]C)"
        self.assert_formulas(formula_operation(total, "b", position_type=2, add_type=2),
                             {("Calc", "B6"): ("=SUM(B$2:B5)", 100), ("Summary", "B4"): ("=SUM(B$2:B3)", 200)})
        self.assert_formulas(formula_operation(total, "b", position_type=2, add_type=1),
                             {("Calc", "B7"): ("=SUM(B$2:B6)", 200), ("Summary", "B5"): ("=SUM(B$2:B4)", 200)})
        # The last row's cell moves down below the new one, and what read it follows it.
        self.assert_formulas(formula_operation(total, "b", position_type=2, add_type=0),
                             {("Calc", "B6"): ("=SUM(B$2:B5)", 100), ("Calc", "B7"): ("=SUM(B2:B5)", 100),
                              ("Summary", "B1"): ("=Calc!B7", 100), ("Summary", "B2"): ("=Calc!B7*2", 200),
                              ("Summary", "B4"): ("=SUM(B$2:B3)", 200),
                              ("Summary", "B5"): ('=CONCATENATE(Calc!A2," & ",Calc!A3)', "north & south")})

    def test_references_follow_cells_pushed_down_by_an_insertion(self):
        self.assert_formulas(
            formula_operation("=R[1]C*0", "b", position_type=0, position=2, add_type=0, apply_to=1, sheet="Calc"),
            {("Calc", "B2"): ("=B3*0", 0), ("Calc", "C2"): ("=B3*2", 20), ("Calc", "B7"): ("=SUM(B3:B6)", 100),
             ("Calc", "D2"): ('=IF(B3>25,"high","low")', "low"), ("Calc", "E5"): ('=A5&"-"&B6', "west-40"),
             ("Summary", "B1"): ("=Calc!B7", 100), ("Summary", "B3"): ('=IF(B1=100,"OK","BAD")', "OK")},
            others_stay=False)

    def test_a_column_beyond_the_used_area_gets_the_first_free_one(self):
        self.assert_formulas(
            formula_operation("=COUNTA(RC1:RC[-1])", "1-2", position_type=1, position=99),
            {("Calc", "F1"): ("=COUNTA($A1:E1)", 5), ("Calc", "F2"): ("=COUNTA($A2:E2)", 5),
             ("Summary", "C1"): ("=COUNTA($A1:B1)", 2), ("Summary", "C2"): ("=COUNTA($A2:B2)", 2)})

    def test_the_last_column_overwritten_in_the_listed_rows(self):
        self.assert_formulas(
            formula_operation("=COUNTA(RC1:RC[-1])", "1", position_type=3),
            {("Calc", "E1"): ("=COUNTA($A1:D1)", 4), ("Summary", "B1"): ("=COUNTA($A1:A1)", 1)})

    def test_position_zero_fails_the_file_and_leaves_it_unchanged(self):
        for original, changed in self.run_formula(formula_operation("=1", "a", position=0), expect_status="Fail"):
            self.assertEqual(pathlib.Path(changed).read_bytes(), pathlib.Path(original).read_bytes())

    def test_libreoffice_computes_what_we_cached_for_every_formula(self):
        pairs = self.run_formula(formula_operation("=SUM(R2C:R[-1]C)/COUNT(R2C:R[-1]C)", "b,c",
                                                   position_type=2, add_type=1))
        folder = pathlib.Path(pairs[0][1]).parent
        bare = [without_cached_values(changed, folder / f"bare-{changed.stem}.xlsx") for _, changed in pairs]
        computed = libreoffice_values(bare, folder)
        checked = 0
        for (_, changed), copy in zip(pairs, bare):
            values = cached_values(changed)
            for (sheet, cell) in formulas(changed):
                theirs = lo_cell(computed[(copy.stem, sheet)], cell)
                self.assertTrue(same_value(values[(sheet, cell)], theirs),
                                f"{changed.name} {sheet}!{cell}: ours {values[(sheet, cell)]!r}, LibreOffice {theirs!r}")
                checked += 1
        self.assertGreater(checked, 40)


if __name__ == "__main__":
    unittest.main(verbosity=2)
