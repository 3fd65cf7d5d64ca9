"""The substitute's calculation against LibreOffice's: a workbook of a few
hundred formulas over the functions the substitute computes, errors
included, goes through the console runner (a Replace changes some of the
data the formulas read), and every value it caches must be the value
LibreOffice computes from the same formulas and data."""
import pathlib
import unittest

import openpyxl

from batchrun import replace_operation, run_batch, scratch, statuses, write_project, windows_path
from operations_end_to_end_support import cached_values, formulas, libreoffice_values, lo_cell, same_value, \
    without_cached_values

NUMBERS = [10, 20, 30, 40, 50, -5, 2.5, 0, 100, 7]
WORDS = ["apple", "Banana", "cherry", "apple pie", "date", "Elder", "fig", "grape", "apple", "kiwi"]
MIXED = [1, "2", True, None, "text", 3.5, False, None, "12", 0]
NAMES = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"]

PER_ROW = [
    "=Data!A{i}*2", "=Data!A{i}+Data!D{i}", '=Data!B{i}&"-"&Data!A{i}', "=LEN(Data!B{i})", "=UPPER(Data!B{i})",
    "=LOWER(Data!B{i})", "=LEFT(Data!B{i},3)", "=RIGHT(Data!B{i},2)", "=MID(Data!B{i},2,3)",
    '=IF(Data!A{i}>20,"big","small")', "=ROUND(Data!A{i}/3,2)", "=INT(Data!A{i}/3)", "=MOD(Data!A{i},7)",
    "=ABS(Data!A{i}-25)", "=VLOOKUP(Data!D{i},Data!$D$1:$E$10,2,FALSE)", "=MATCH(Data!B{i},Data!$B$1:$B$10,0)",
    '=COUNTIF(Data!$A$1:$A$10,">"&Data!A{i})', '=SUMIF(Data!$A$1:$A$10,"<="&Data!A{i})',
    '=TEXT(Data!A{i},"0.00")', "=AND(Data!A{i}>0,Data!A{i}<50)", "=OR(Data!A{i}=0,Data!A{i}>90)",
    "=NOT(Data!A{i}>10)", '=IFERROR(100/Data!A{i},"none")', "=INDEX(Data!$E$1:$E$10,{i})",
    '=TRIM("  a  "&Data!B{i}&"  b ")', '=CONCATENATE(Data!B{i},"/",Data!D{i})', "=Data!C{i}+1",
    "=Data!C{i}&\"|\"", "=IF(Data!C{i},\"yes\",\"no\")", "=Data!C{i}=Data!A{i}",
]

SINGLE = [
    "=1+2", "=7-10", "=3*4", "=10/4", "=2^10", "=1/0", "=5%", "=10/3", "=0.1+0.2", '="3"+1', '="a"+1', "=TRUE+1",
    "=1&2", '="a"&TRUE', "=1=1", '="a"="A"', '="a"<"b"', "=2>10", '="10">9', "=TRUE>1", "=(1+2)*3-4/2",
    "=SUM(Data!A1:A10)", "=AVERAGE(Data!A1:A10)", "=MIN(Data!A1:A10)", "=MAX(Data!A1:A10)", "=COUNT(Data!A1:C10)",
    "=COUNTA(Data!A1:C10)", "=SUM(Data!C1:C10)", "=AVERAGE(Data!B1:B10)", "=MAX(Data!C1:C10)", "=MIN(Data!B1:B10)",
    '=SUM(1,"2",TRUE)', '=COUNT(1,"2","x",TRUE)', '=COUNTA(1,"","x")', "=SUM(Data!A1:A10,100)",
    "=AVERAGE(Data!A1:A5,Data!D1:D5)", "=VLOOKUP(5.5,Data!D1:E10,2)", "=VLOOKUP(0,Data!D1:E10,2)",
    "=VLOOKUP(3,Data!D1:E10,3,FALSE)", '=VLOOKUP("Kiwi",Data!B1:E10,3,FALSE)', "=MATCH(35,Data!D1:D10)",
    '=MATCH("app*",Data!B1:B10,0)', '=MATCH("zzz",Data!B1:B10,0)', "=INDEX(Data!A1:E10,3,2)",
    "=INDEX(Data!A1:E10,11,1)", '=COUNTIF(Data!B1:B10,"apple")', '=COUNTIF(Data!B1:B10,"app*")',
    '=COUNTIF(Data!B1:B10,"?ig")', '=COUNTIF(Data!A1:A10,">=30")', '=COUNTIF(Data!A1:A10,"<>0")',
    '=SUMIF(Data!B1:B10,"apple",Data!A1:A10)', '=SUMIF(Data!A1:A10,">20")', "=COUNTIF(Data!A1:A10,10)",
    "=ROUND(2.5,0)", "=ROUND(-2.5,0)", "=ROUND(1.005,2)", "=ROUND(1234.5678,-2)", "=ROUND(0.125,2)",
    '=TEXT(1234.567,"#,##0.00")', '=TEXT(0.256,"0.0%")', '=TEXT(45000,"yyyy-mm-dd")', '=TEXT(3.5,"0")',
    '=TEXT(42,"000")', '=TEXT("word","0.00")', "=SQRT(-1)", "=SQRT(16)", "=Data!F1+1", '=IFERROR(Data!F1,"caught")',
    "=MOD(-7,3)", "=MOD(7,0)", "=INT(-2.5)", "=ABS(-0)", '=LEFT("abc",-1)', '=MID("abc",0,1)', '=MID("abcdef",3,10)',
    "=LEN(12.50)", "=IF(1,,2)", "=IF(0,1)", '=AND(TRUE,"x")', "=AND(Data!B1:B2)",
    "=OR(Data!A8,Data!C7)", "=TODAY()>45000", "=INT(NOW())=TODAY()", "=FOOBAR(1)", "=SUM(Data!A1:A10)*#N/A",
]

# Where LibreOffice, which keeps flags as the numbers 1 and 0 and converts
# text given to SUM or IF its own way, differs from the spreadsheet the
# substitute stands in for: the value the spreadsheet gives is checked.
SPREADSHEET_VALUES = {
    "=IF(Data!C2,\"yes\",\"no\")": "#VALUE!", "=IF(Data!C9,\"yes\",\"no\")": "#VALUE!",
    "=Data!C3&\"|\"": "TRUE|", "=Data!C7&\"|\"": "FALSE|", '="a"&TRUE': "aTRUE", "=TRUE>1": True,
    "=COUNT(Data!A1:C10)": 13, "=SUM(Data!C1:C10)": 4.5, '=SUM(1,"2",TRUE)': 4,
}


def build_fixture(path):
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    for row, values in enumerate(zip(NUMBERS, WORDS, MIXED, range(1, 11), NAMES), start=1):
        for col, value in enumerate(values, start=1):
            if value is not None:
                data.cell(row=row, column=col, value=value)
    data["F1"] = "=1/0"
    calc = book.create_sheet("Calc")
    texts = [f.format(i=i) for i in range(1, 11) for f in PER_ROW] + SINGLE
    for row, text in enumerate(texts, start=1):
        calc.cell(row=row, column=1, value=text)
    # A circular pair, and a chain that runs forward through 300 cells.
    calc["C1"], calc["C2"] = "=C2+1", "=C1+1"
    for row in range(1, 300):
        calc.cell(row=row, column=4, value=f"=D{row + 1}+1")
    calc["D300"] = "=Data!A1"
    book.save(path)
    return len(texts)


class CalculationAgainstLibreOffice(unittest.TestCase):
    def test_every_cached_value_is_what_libreoffice_computes(self):
        folder = scratch("calculation")
        book = folder / "calc.xlsx"
        count = build_fixture(book)
        self.assertGreater(count, 300)
        project = folder / "calc.pxl"
        # Changes data that formulas read: "fig" becomes "figs", 40 becomes 45.
        write_project(project, [book], [replace_operation([("fig", "figs"), ("40", "45")], look_at=1)])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"], result.stdout + result.stderr)

        values = cached_values(book)

        def single(text):
            return values[("Calc", f"A{len(PER_ROW) * 10 + SINGLE.index(text) + 1}")]

        self.assertEqual(values[("Data", "A4")], 45)
        self.assertEqual(single("=SUM(Data!A1:A10)"), 259.5)
        self.assertEqual(single('=COUNTIF(Data!B1:B10,"?ig")'), 0)
        self.assertEqual(single("=FOOBAR(1)"), "#NAME?")
        self.assertEqual(values[("Calc", "D1")], 10 + 299)
        self.assertTrue(str(values[("Calc", "C1")]).startswith("#"))

        bare = without_cached_values(book, folder / "bare.xlsx")
        computed = libreoffice_values([bare], folder)[("bare", "Calc")]
        mismatches = []
        for (sheet, cell), text in formulas(book).items():
            if sheet != "Calc":
                continue
            if text in SPREADSHEET_VALUES:
                self.assertEqual(values[(sheet, cell)], SPREADSHEET_VALUES[text], text)
                continue
            theirs = lo_cell(computed, cell)
            if not same_value(values[(sheet, cell)], theirs):
                mismatches.append(f"{cell} {text}: ours {values[(sheet, cell)]!r}, LibreOffice {theirs!r}")
        self.assertEqual(mismatches, [], "\n".join(mismatches))


if __name__ == "__main__":
    unittest.main(verbosity=2)
