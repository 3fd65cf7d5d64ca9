"""Prints every cell that differs between the workbooks of two folders.

    /usr/bin/python3 show_changes.py BEFORE_FOLDER AFTER_FOLDER
"""
import pathlib
import sys

import openpyxl


def cells(path):
    book = openpyxl.load_workbook(path)
    return {f"{sheet.title}!{cell.coordinate}": cell.value
            for sheet in book.worksheets for row in sheet.iter_rows() for cell in row if cell.value is not None}


def main(before_folder, after_folder):
    for before_path in sorted(pathlib.Path(before_folder).glob("*.xlsx")):
        before, after = cells(before_path), cells(pathlib.Path(after_folder) / before_path.name)
        changed = [key for key in sorted(before.keys() | after.keys()) if before.get(key) != after.get(key)]
        print(f"{before_path.name}: {len(changed) or 'no'} cell(s) changed")
        for key in changed:
            print(f"    {key}: {before.get(key)!r} -> {after.get(key)!r}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
