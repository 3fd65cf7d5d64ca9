"""Writes the demo project's workbooks into a folder: two order lists and a
stock list that still name the old product "Gizmo Mk1" and orders that are
still "pending".

    /usr/bin/python3 make_workbooks.py FOLDER
"""
import pathlib
import sys

import openpyxl

ORDER_HEADER = ("Order", "Customer", "Product", "Quantity", "State")


def write(path, sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, rows in sheets.items():
        sheet = book.create_sheet(title)
        for row in rows:
            sheet.append(row)
    book.save(path)


def main(folder):
    folder = pathlib.Path(folder)
    write(folder / "orders-north.xlsx", {
        "Orders": [ORDER_HEADER,
                   (1001, "Harbour Tools", "Gizmo Mk1", 12, "pending"),
                   (1002, "Fjord Supplies", "Widget", 40, "shipped"),
                   (1003, "Harbour Tools", "Gizmo Mk1 spare parts", 3, "pending")],
    })
    write(folder / "orders-south.xlsx", {
        "Orders": [ORDER_HEADER,
                   (2001, "Cape Traders", "Widget", 8, "shipped"),
                   (2002, "Delta Works", "Gizmo Mk1", 5, "pending")],
        "Notes": [("Gizmo Mk1 is sold out until March",)],
        "Archive": [],
    })
    write(folder / "stock.xlsx", {
        "Stock": [("Product", "In stock"), ("Gizmo Mk1", 0), ("Widget", 310), ("Gizmo", 14)],
    })


if __name__ == "__main__":
    main(sys.argv[1])
