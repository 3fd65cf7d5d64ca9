"""The bench's batch done by openpyxl: every workbook given is opened, the
replacement pairs are applied to every text cell of every sheet in order
(part of a cell, letter case respected, as the bench project asks), and the
workbook is saved. Prints the milliseconds per file."""
import sys
import time

import openpyxl

PAIRS = [("apple", "pear"), ("Banana", "Cherry"), ("app", "application")]


def replace_in(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if isinstance(cell.value, str):
                    text = cell.value
                    for value, replacement in PAIRS:
                        text = text.replace(value, replacement)
                    cell.value = text
    book.save(path)


def main(paths):
    start = time.perf_counter()
    for path in paths:
        replace_in(path)
    print(f"{1000 * (time.perf_counter() - start) / len(paths):.1f}")


if __name__ == "__main__":
    main(sys.argv[1:])
