"""Reading the charts of a saved workbook as other programs see them:
openpyxl for the chart type and series, the package's own markup for the
names and anchors openpyxl does not keep."""
import pathlib
import posixpath
import shutil
import subprocess
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

NS = {
    "main": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
}
EMU_PER_POINT = 12700


def _rels(archive, part):
    folder, name = posixpath.split(part)
    rels_part = posixpath.join(folder, "_rels", name + ".rels")
    if rels_part not in archive.namelist():
        return {}
    root = ET.fromstring(archive.read(rels_part))
    return {item.get("Id"): posixpath.normpath(posixpath.join(folder, item.get("Target"))).lstrip("/")
            for item in root.findall("rel:Relationship", NS)}


def anchors(path):
    """{sheet name: [(object name, anchor kind, (x, y, cx, cy) in points or None, chart part)]}"""
    result = {}
    with zipfile.ZipFile(path) as archive:
        workbook = ET.fromstring(archive.read("xl/workbook.xml"))
        book_rels = _rels(archive, "xl/workbook.xml")
        for sheet in workbook.find("main:sheets", NS):
            part = book_rels[sheet.get(f"{{{NS['r']}}}id")]
            found = []
            root = ET.fromstring(archive.read(part))
            drawing = root.find("main:drawing", NS)
            if drawing is not None:
                drawing_part = _rels(archive, part)[drawing.get(f"{{{NS['r']}}}id")]
                drawing_rels = _rels(archive, drawing_part)
                for anchor in ET.fromstring(archive.read(drawing_part)):
                    chart = anchor.find(".//c:chart", NS)
                    if chart is None:
                        continue
                    name = anchor.find(".//xdr:cNvPr", NS).get("name")
                    kind = anchor.tag.split("}")[1]
                    box = None
                    if kind == "absoluteAnchor":
                        pos, ext = anchor.find("xdr:pos", NS), anchor.find("xdr:ext", NS)
                        box = tuple(int(value) / EMU_PER_POINT
                                    for value in (pos.get("x"), pos.get("y"), ext.get("cx"), ext.get("cy")))
                    found.append((name, kind, box, drawing_rels[chart.get(f"{{{NS['r']}}}id")]))
            result[sheet.get("name")] = found
    return result


def chart_parts(path):
    """{part name: bytes} of every chart, drawing and chart sheet part and their relationships."""
    with zipfile.ZipFile(path) as archive:
        return {name: archive.read(name) for name in archive.namelist()
                if name.startswith(("xl/charts/", "xl/drawings/", "xl/chartsheets/"))}


def plots(chart):
    """[(plot element, barDir, grouping, [series value references])] of an openpyxl chart and the charts
    combined with it."""
    result = []
    for one in [chart] + list(getattr(chart, "_charts", []))[1:]:
        refs = [series.val.numRef.f if series.val is not None else series.yVal.numRef.f for series in one.series]
        result.append((one.tagname, getattr(one, "barDir", None), getattr(one, "grouping", None), refs))
    return result


def worksheet_charts(path):
    """{worksheet name: [openpyxl charts]} and {chart sheet name: [openpyxl charts]}"""
    book = openpyxl.load_workbook(path)
    return {sheet.title: list(sheet._charts) for sheet in book.worksheets + book.chartsheets}


def render_pdf_text(path, folder):
    """The text LibreOffice prints for the workbook (converted headless to PDF), or fails."""
    folder = pathlib.Path(folder)
    profile = folder / "lo-profile"
    result = subprocess.run(
        ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "pdf",
         "--outdir", str(folder), str(path)], capture_output=True, text=True, timeout=300)
    pdf = folder / (pathlib.Path(path).stem + ".pdf")
    if result.returncode != 0 or not pdf.exists():
        raise AssertionError(f"LibreOffice did not convert {path}: {result.stdout}{result.stderr}")
    text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    shutil.rmtree(profile, ignore_errors=True)
    return text
