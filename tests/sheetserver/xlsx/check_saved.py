#!/usr/bin/env python3
"""Checks the workbooks the fixture tool saved, with openpyxl and zipfile:

unchanged/  every part of the package keeps its stored bytes;
edited/     the edits (see Edit in FixtureTool.cpp) are there, every other
            cell, sheet and sheet setting reads as in the original, and the
            parts the edits did not touch keep their stored bytes;
reduced/    the first sheet is gone and the others read as before;
new.xlsx    a new workbook that openpyxl opens with its content."""
import sys
import warnings
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

import openpyxl

warnings.simplefilter("ignore")  # openpyxl's remarks on extensions it skips
faults = []


def expect(condition, what):
    if not condition:
        faults.append(what)


def stored_parts(path):
    """Each entry's stored (compressed) bytes, by name."""
    parts = {}
    raw = path.read_bytes()
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            start = info.header_offset
            name_length = int.from_bytes(raw[start + 26:start + 28], "little")
            extra_length = int.from_bytes(raw[start + 28:start + 30], "little")
            data = start + 30 + name_length + extra_length
            parts[info.filename] = (info.CRC, raw[data:data + info.compress_size])
    return parts


def cells(ws):
    return {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}


def font(cell):
    f = cell.font
    return (f.name, f.sz, f.b, f.i, f.u, f.color.rgb if f.color is not None else None)


def sheet_settings(ws):
    if not hasattr(ws, "merged_cells"):
        return type(ws).__name__
    return {
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "freeze": ws.freeze_panes,
        "page": (ws.page_setup.orientation, ws.page_setup.paperSize),
        "margins": (ws.page_margins.left, ws.page_margins.top, ws.page_margins.header),
        "gridlines": ws.print_options.gridLines,
        "header": (ws.oddHeader.center.text, ws.oddFooter.left.text, ws.oddFooter.right.text),
        "charts": len(ws._charts),
    }


def app_property(path, name):
    with zipfile.ZipFile(path) as archive:
        root = ET.fromstring(archive.read("docProps/app.xml"))
    ns = "{http://schemas.openxmlformats.org/officeDocument/2006/extended-properties}"
    element = root.find(ns + name)
    return None if element is None else element.text


def check_unchanged(original, saved):
    before, after = stored_parts(original), stored_parts(saved)
    expect(before == after, f"{saved.name}: parts differ after a save without changes: "
                            f"{sorted(k for k in before.keys() | after.keys() if before.get(k) != after.get(k))}")


def check_edited(original, saved):
    name = saved.name
    wb0 = openpyxl.load_workbook(original)
    wb1 = openpyxl.load_workbook(saved)
    cached0 = openpyxl.load_workbook(original, data_only=True)
    cached1 = openpyxl.load_workbook(saved, data_only=True)
    first = next(i for i, ws in enumerate(wb0.worksheets))
    names0, names1 = wb0.sheetnames, wb1.sheetnames
    expected_names = list(names0)
    expected_names[names0.index(wb0.worksheets[first].title)] += " (edited)"
    expect(names1 == expected_names + ["Added"], f"{name}: sheets {names1}, expected {expected_names + ['Added']}")
    for title0, title1 in zip(names0, names1):
        ws0, ws1 = wb0[title0], wb1[title1]
        expect(type(ws0) is type(ws1), f"{name}: {title1} became a {type(ws1).__name__}")
        expect(sheet_settings(ws0) == sheet_settings(ws1),
               f"{name}: {title1} settings {sheet_settings(ws1)}, expected {sheet_settings(ws0)}")
        if not hasattr(ws0, "iter_rows"):
            continue
        c0, c1 = cells(ws0), cells(ws1)
        v0, v1 = cells(cached0[title0]), cells(cached1[title1])
        if ws0 is wb0.worksheets[first]:
            replaced = next(iter(c0))
            expect(c1.get(replaced) == "replaced", f"{name}: {replaced} is {c1.get(replaced)!r}")
            new = {k: v for k, v in c1.items() if k not in c0}
            want = {"A30": 1234.5, "B30": '  edited <&> "text" é 中 😀 ', "C30": True,
                    "D30": "=A30*2", "A31": "styled"}
            expect(new == want, f"{name}: new cells {new}, expected {want}")
            expect(v1.get("D30") == 2469, f"{name}: D30 cached {v1.get('D30')!r}")
            styled = ws1["A31"]
            expect(font(styled) == ("Courier New", 14, True, True, None, "FFFF0000"),
                   f"{name}: A31 font {font(styled)}")
            expect(styled.number_format == "0.000", f"{name}: A31 format {styled.number_format!r}")
            expect(styled.alignment.horizontal == "center" and styled.alignment.wrap_text,
                   f"{name}: A31 alignment {styled.alignment}")
            c0.pop(replaced)
            c1 = {k: v for k, v in c1.items() if k in c0}
            v0.pop(replaced, None)
            v1 = {k: v for k, v in v1.items() if k in v0}
        expect(c0 == c1, f"{name}: {title1} cells changed: "
                         f"{sorted(k for k in c0.keys() | c1.keys() if c0.get(k) != c1.get(k))}")
        expect(v0 == v1, f"{name}: {title1} cached results changed")
        for ref in c0:
            expect(font(ws0[ref]) == font(ws1[ref]) and ws0[ref].number_format == ws1[ref].number_format,
                   f"{name}: {title1}!{ref} formatting changed")
    added = wb1["Added"]
    expect(cells(added) == {"A1": "new sheet", "B2": -0.5}, f"{name}: Added holds {cells(added)}")
    expect(wb1.properties.title == "Edited title", f"{name}: title {wb1.properties.title!r}")
    expect(wb1.properties.creator == wb0.properties.creator, f"{name}: author changed")
    expect(wb1.properties.subject == wb0.properties.subject, f"{name}: subject changed")
    expect(app_property(saved, "Company") == "Edited company",
           f"{name}: company {app_property(saved, 'Company')!r}")

    # What the edits did not touch keeps its stored bytes.
    before, after = stored_parts(original), stored_parts(saved)
    with zipfile.ZipFile(original) as archive:
        touched = {"[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                   "xl/calcChain.xml", "docProps/core.xml", "docProps/app.xml", first_sheet_part(archive)}
    for part, stored in before.items():
        if part not in touched:
            expect(after.get(part) == stored, f"{name}: {part} changed although nothing in it did")


def first_sheet_part(archive):
    rels = ET.fromstring(archive.read("xl/_rels/workbook.xml.rels"))
    for rel in rels:
        if rel.get("Type").endswith("/worksheet"):
            target = rel.get("Target")
            return target.lstrip("/") if target.startswith("/") else "xl/" + target


def check_reduced(original, saved):
    wb0, wb1 = openpyxl.load_workbook(original), openpyxl.load_workbook(saved)
    expect(wb1.sheetnames == wb0.sheetnames[1:], f"{saved.name}: sheets {wb1.sheetnames}")
    for title in wb1.sheetnames:
        if hasattr(wb0[title], "iter_rows"):
            expect(cells(wb0[title]) == cells(wb1[title]), f"{saved.name}: {title} changed")
        expect(type(wb0[title]) is type(wb1[title]), f"{saved.name}: {title} changed its kind")
    with zipfile.ZipFile(original) as archive:
        removed = first_sheet_part(archive)
    with zipfile.ZipFile(saved) as archive:
        expect(removed not in archive.namelist(), f"{saved.name}: the removed sheet's part {removed} is still there")


def check_new(saved):
    wb = openpyxl.load_workbook(saved)
    expect(wb.sheetnames == ["Sheet1"], f"new.xlsx: sheets {wb.sheetnames}")
    ws = wb["Sheet1"]
    want = {"A1": "Name", "B1": "Amount", "A2": "Widget", "B2": 3.25, "B3": "=SUM(B2:B2)"}
    expect(cells(ws) == want, f"new.xlsx: cells {cells(ws)}")
    expect(ws["A1"].font.b and not ws["A2"].font.b, "new.xlsx: bold header missing")
    expect(wb.properties.creator == "Quorvel tests", f"new.xlsx: author {wb.properties.creator!r}")


def main():
    fixtures, out = Path(sys.argv[1]), Path(sys.argv[2])
    checked = 0
    for original in sorted(fixtures.glob("*.xlsx")):
        checks = [(check_unchanged, out / "unchanged" / original.name),
                  (check_edited, out / "edited" / original.name),
                  (check_reduced, out / "reduced" / original.name)]
        for check, saved in checks:
            if saved.exists():
                try:
                    check(original, saved)
                except Exception as problem:  # a file openpyxl cannot read is a fault too
                    faults.append(f"{saved}: {type(problem).__name__}: {problem}")
                checked += 1
    check_new(out / "new.xlsx")
    for fault in faults:
        print(fault)
    print(f"{checked + 1} saved workbooks checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
