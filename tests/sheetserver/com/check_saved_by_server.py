#!/usr/bin/env python3
"""Reads back with openpyxl what sheetserver_save_driver saved through the
substitute server, and compares every cell with the fixture it started from
and the change the scenario made:
    check_saved_by_server.py FIXTURES OUT"""
import re
import sys

import openpyxl

fixtures, out = sys.argv[1], sys.argv[2]
failures = []


def fail(message):
    failures.append(message)


def entry_text(value):
    """A cell's content as typed: what Replace searches."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if isinstance(value, (int, float)):
        return str(int(value)) if float(value).is_integer() else repr(float(value))
    return str(value)


def typed(text, was_formula):
    """What the replaced text becomes when it is read again as typed."""
    if text == "":
        return None
    if was_formula and text.startswith("="):
        return text
    if text.upper() in ("TRUE", "FALSE"):
        return text.upper() == "TRUE"
    try:
        return float(text)
    except ValueError:
        return text


def same(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool) \
            and not isinstance(b, bool):
        return float(a) == float(b)
    return a == b and type(a) is type(b)


def check_replace(scenario, fixture, what, with_, whole, match_case):
    before = openpyxl.load_workbook(f"{fixtures}/{fixture}")
    after = openpyxl.load_workbook(f"{out}/{scenario}.xlsx")
    if before.sheetnames != after.sheetnames:
        fail(f"{scenario}: sheets {after.sheetnames}, expected {before.sheetnames}")
        return
    flags = 0 if match_case else re.IGNORECASE
    for ws in before.worksheets:
        saved = after[ws.title]
        for row in ws.iter_rows(min_row=1, max_row=max(ws.max_row, saved.max_row),
                                max_col=max(ws.max_column, saved.max_column)):
            for cell in row:
                old = cell.value
                text = entry_text(old)
                if whole:
                    hit = text != "" and (text == what if match_case else text.lower() == what.lower())
                    new_text = with_ if hit else text
                else:
                    new_text = re.sub(re.escape(what), lambda _: with_, text, flags=flags) if text else text
                expected = old if new_text == text else typed(new_text, isinstance(old, str) and old.startswith("="))
                got = saved[cell.coordinate].value
                if not same(got, expected):
                    fail(f"{scenario}: {ws.title}!{cell.coordinate} is {got!r}, expected {expected!r}")


def check_formats():
    wb = openpyxl.load_workbook(f"{out}/formats.xlsx")
    calc = wb["Calc"]
    for col in "ABCDE":
        font = calc[f"{col}1"].font
        if not (font.b and font.name == "Tahoma" and float(font.sz) == 14):
            fail(f"formats: {col}1 font is {font.name} {font.sz} bold={font.b}")
    expected_b = {2: 10, 3: "=B2*3", 4: 20, 5: 30, 6: 40, 7: "=SUM(B2:B6)"}
    for row, value in expected_b.items():
        cell = calc[f"B{row}"]
        if not same(cell.value, value):
            fail(f"formats: B{row} is {cell.value!r}, expected {value!r}")
    for row in (2, 4, 5, 6):
        cell = calc[f"B{row}"]
        if cell.number_format != "0.00" or cell.alignment.horizontal != "right":
            fail(f"formats: B{row} format {cell.number_format!r}, alignment {cell.alignment.horizontal!r}")
    if calc["C3"].value != "=B4*2":
        fail(f"formats: C3 is {calc['C3'].value!r}, expected the formula to follow B3 to B4")
    if wb["Summary"]["B1"].value != "=Calc!B7":
        fail(f"formats: Summary!B1 is {wb['Summary']['B1'].value!r}")


check_replace("whole_case", "openpyxl_replace.xlsx", "apple", "pear", True, True)
check_replace("part_anycase", "xlsxwriter_replace.xlsx", "apple", "PEAR", False, False)
check_replace("part_case", "lo_replace.xlsx", "apple", "", False, True)
check_replace("numbers", "lo_replace.xlsx", "100", "200", True, True)
check_formats()

for message in failures:
    print(message)
sys.exit(1 if failures else 0)
