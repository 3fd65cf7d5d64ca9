#!/usr/bin/env python3
"""Compares what the xlsx reader saw in every .xlsx fixture (the JSON dumps
of the fixture tool) with the fixtures' manifest: sheet names and kinds in
order, used ranges, every cell's value, formulas and cached results, fonts
and number formats, document properties, and the checksum of the big
sheets."""
import hashlib
import json
import sys
from pathlib import Path

UNDERLINE = {None: -4142, "single": 2, "double": -4119}
PROPERTY_NAMES = {"title": "Title", "subject": "Subject", "author": "Author", "manager": "Manager",
                  "company": "Company", "category": "Category", "keywords": "Keywords",
                  "comments": "Comments", "hyperlink_base": "Hyperlink base"}


def bgr(hex_rgb):
    value = int(hex_rgb, 16)
    return ((value & 0xFF) << 16) | (value & 0xFF00) | (value >> 16)


def normalised_format(text):
    return text.replace("\\", "").replace('"', "").lower()


def bounding_box(refs):
    import re
    cells = [re.fullmatch(r"([A-Z]+)(\d+)", ref).groups() for ref in refs]
    cols = sorted({c for c, _ in cells}, key=lambda c: (len(c), c))
    rows = sorted(int(r) for _, r in cells)
    return f"{cols[0]}{rows[0]}:{cols[-1]}{rows[-1]}"


def content_cells(sheet):
    return {ref: cell for ref, cell in sheet["cells"].items()
            if cell["value"]["t"] != "empty" or "formula" in cell}


class Checker:
    def __init__(self, name, writer):
        self.name, self.writer, self.faults = name, writer, []

    def expect(self, condition, what):
        if not condition:
            self.faults.append(f"{self.name}: {what}")

    def value(self, where, got, want):
        t = want["t"]
        if t == "f":
            self.expect(got.get("formula") == want["formula"][1:],
                        f"{where} formula {got.get('formula')!r}, expected {want['formula']!r}")
            cached = got["value"]
            if self.writer == "openpyxl":
                self.expect(cached["t"] == "empty", f"{where} has a cached result {cached}, expected none")
            else:
                self.expect(cached.get("v") == want["v"], f"{where} cached {cached}, expected {want['v']!r}")
            return
        v = got["value"]
        expected = {"s": ("s", want["v"]), "n": ("n", want["v"]), "b": ("b", want["v"]),
                    "d": ("n", want.get("serial")), "datetime": ("n", want.get("serial"))}[t]
        ok = v["t"] == expected[0] and (abs(v["v"] - expected[1]) < 1e-9 if t == "datetime" else v["v"] == expected[1])
        self.expect(ok, f"{where} is {v}, expected {want}")

    def sheet(self, got, name, used_range, cells):
        self.expect(got["name"] == name, f"sheet {got['name']!r}, expected {name!r}")
        self.expect(got["type"] == "worksheet", f"{name} is a {got['type']}")
        self.expect(got["used_range"] == used_range, f"{name} used range {got['used_range']}, expected {used_range}")
        have = content_cells(got)
        self.expect(set(have) == set(cells),
                    f"{name} cells {sorted(set(have) ^ set(cells))} differ from the manifest's")
        for ref, want in cells.items():
            if ref in have:
                self.value(f"{name}!{ref}", have[ref], want)


def column_letters(n):
    letters = ""
    while n:
        n, rest = divmod(n - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def big_checksums(sheet, row_count, col_count):
    cells = content_cells(sheet)
    numeric = text = text_len = 0
    rows = []
    for r in range(1, row_count + 1):
        row = []
        for c in map(column_letters, range(1, col_count + 1)):
            cell = cells.get(f"{c}{r}")
            if cell is None:
                row.append("")
                continue
            v = cell["value"]
            if v["t"] == "n":
                numeric += 1
                x = float(v["v"])
                row.append(str(int(x)) if x.is_integer() else repr(x))
            else:
                text += 1
                text_len += len(v["v"])
                row.append(v["v"])
        rows.append("\t".join(row))
    digest = hashlib.sha256("\n".join(rows).encode("utf-8")).hexdigest()
    return {"nonempty": len(cells), "numeric_cells": numeric, "text_cells": text, "text_len_sum": text_len,
            "sha256": digest}


def check_file(entry, kinds, dump):
    check = Checker(entry["file"], entry["writer"])
    kind = kinds[entry["kind"]]
    sheets = dump["sheets"]
    if entry["kind"] in ("simple", "empty_sheet", "formulas", "replace"):
        check.expect(len(sheets) == len(kind["sheets"]), f"{len(sheets)} sheets, expected {len(kind['sheets'])}")
        for got, want in zip(sheets, kind["sheets"]):
            check.sheet(got, want["name"], want["used_range"], want["cells"])
    elif entry["kind"] == "chartsheet":
        by_name = {s["name"]: s for s in sheets}
        check.expect(len(sheets) == 2, f"{len(sheets)} sheets")
        chart = by_name.get(kind["chartsheet"]["name"])
        check.expect(chart is not None and chart["type"] == "chartsheet", f"no chart sheet {kind['chartsheet']['name']!r}")
        if kind["worksheet"] in by_name:
            check.sheet(by_name[kind["worksheet"]], kind["worksheet"], bounding_box(kind["cells"]), kind["cells"])
        else:
            check.expect(False, f"no worksheet {kind['worksheet']!r}")
    elif entry["kind"] == "styled":
        check.expect(len(sheets) == 1, f"{len(sheets)} sheets")
        plain = {ref: {k: v for k, v in cell.items() if k not in ("font", "num_format")}
                 for ref, cell in kind["cells"].items()}
        check.sheet(sheets[0], kind["sheet"], bounding_box(plain), plain)
        for ref, want in kind["cells"].items():
            got = sheets[0]["cells"].get(ref)
            if got is None:
                continue
            if "font" in want:
                f = want["font"]
                expected = {"name": f["name"], "size": f["size"], "bold": f["bold"], "italic": f["italic"],
                            "underline": UNDERLINE[f["underline"]], "color": bgr(f["color"])}
                check.expect(got["font"] == expected, f"{ref} font {got['font']}, expected {expected}")
            if "num_format" in want:
                check.expect(normalised_format(got["num_format"]) == normalised_format(want["num_format"]),
                             f"{ref} number format {got['num_format']!r}, expected {want['num_format']!r}")
        props = dump["properties"]
        for key, name in PROPERTY_NAMES.items():
            if key == "category" and entry["writer"] == "lo":
                continue  # LibreOffice stores it as a custom property
            check.expect(props.get(name) == kind["props"][key],
                         f"property {name} is {props.get(name)!r}, expected {kind['props'][key]!r}")
    elif entry["kind"] == "big":
        check.expect([s["name"] for s in sheets] == [kind["sheet"]], f"sheets {[s['name'] for s in sheets]}")
        rows, cols = kind["checksums"]["rows"], kind["checksums"]["cols"]
        used = f"A1:{column_letters(cols)}{rows}"
        check.expect(sheets[0]["used_range"] == used, f"used range {sheets[0]['used_range']}, expected {used}")
        sums = big_checksums(sheets[0], rows, cols)
        for key, value in sums.items():
            check.expect(value == kind["checksums"][key], f"{key} {value}, expected {kind['checksums'][key]}")
    return check.faults


def main():
    fixtures, dumps = Path(sys.argv[1]), Path(sys.argv[2])
    manifest = json.loads((fixtures / "manifest.json").read_text(encoding="utf-8"))
    faults, checked = [], 0
    for entry in manifest["files"]:
        if not entry["file"].endswith(".xlsx"):
            continue
        dump = dumps / (entry["file"] + ".json")
        if not dump.exists():
            faults.append(f"{entry['file']}: not read")
            continue
        faults += check_file(entry, manifest["kinds"], json.loads(dump.read_text(encoding="utf-8")))
        checked += 1
    for fault in faults:
        print(fault)
    print(f"{checked} workbooks checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
