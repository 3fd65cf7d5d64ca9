"""Font and Document properties on copies of fixture workbooks, run by the
console runner: fonts read back by openpyxl as real cell styles shared
between cells, properties read back from the package by openpyxl and by
LibreOffice."""
import pathlib
import shutil
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

import openpyxl

from batchrun import BUILD, copy_fixture, replace_operation, run_batch, scratch, statuses, write_project, windows_path
from operations_end_to_end_support import (cached_values, font_operation, formula_operation, formulas,
                                           libreoffice_values, lo_cell, package_xml, properties_operation,
                                           same_value, style_record_count, without_cached_values)

WRITERS = ("openpyxl", "xlsxwriter", "lo")


def fonts(path, cells):
    book = openpyxl.load_workbook(path)
    result = {}
    for sheet in book.worksheets:
        for cell in cells:
            font = sheet[cell].font
            color = font.color.rgb if font.color is not None and font.color.type == "rgb" else None
            result[(sheet.title, cell)] = (font.name, font.sz, bool(font.b), bool(font.i), font.u, color)
    return result


class FontEndToEnd(unittest.TestCase):
    def run_project(self, name, books, operations, expect="Completed"):
        project = pathlib.Path(books[0]).parent / f"{name}.pxl"
        write_project(project, books, operations)
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), [expect] * len(books), result.stdout + result.stderr)

    def test_all_attributes_together_and_each_alone(self):
        folder = scratch("font-attributes")
        originals = [copy_fixture(f"{w}_simple.xlsx", folder, f"original-{w}.xlsx") for w in WRITERS]
        books = [copy_fixture(f"{w}_simple.xlsx", folder) for w in WRITERS]
        # All six on A1:B1; then each attribute alone on a cell of its own.
        alone = [(2, "A3"), (4, "A4"), (8, "A5"), (16, "B3"), (32, "B4"), (1, "B5")]
        operations = [font_operation(63, "Arial", 14, 255, 1, 1, 2, cells="A1:B1")]
        operations += [font_operation(bit, "Arial", 14, 255, 1, 1, 2, cells=cell) for bit, cell in alone]
        self.run_project("font", books, operations)

        cells = ["A1", "B1", "A2"] + [cell for _, cell in alone]
        for original, changed in zip(originals, books):
            with self.subTest(workbook=changed.name):
                before, after = fonts(original, cells), fonts(changed, cells)
                for sheet in ("Inventory", "Misc Notes"):
                    for cell in ("A1", "B1"):
                        self.assertEqual(after[(sheet, cell)], ("Arial", 14, True, True, "double", "FFFF0000"))
                    self.assertEqual(after[(sheet, "A2")], before[(sheet, "A2")])
                    for bit, cell in alone:
                        name, size, bold, italic, underline, color = before[(sheet, cell)]
                        expected = (
                            "Arial" if bit == 1 else name, 14 if bit == 2 else size, True if bit == 16 else bold,
                            True if bit == 8 else italic, "double" if bit == 32 else underline,
                            "FFFF0000" if bit == 4 else color)
                        self.assertEqual(after[(sheet, cell)], expected, (sheet, cell, bit))

    def test_no_attribute_still_saves_and_refusals_fail_the_file_untouched(self):
        folder = scratch("font-refusals")
        saved = copy_fixture("openpyxl_simple.xlsx", folder, "saved.xlsx")
        original = saved.read_bytes()
        self.run_project("nothing", [saved], [font_operation(0)])
        # Saved by the substitute, whose package differs from the writer's.
        self.assertNotEqual(saved.read_bytes(), original)

        for name, operation in (("range", font_operation(16, cells="A1:")),
                                ("name", font_operation(63, name="No Such Font Family", cells="A1"))):
            book = copy_fixture("openpyxl_simple.xlsx", folder, f"{name}.xlsx")
            original = book.read_bytes()
            self.run_project(name, [book], [operation], expect="Fail")
            self.assertEqual(book.read_bytes(), original, name)

    def test_style_records_do_not_grow_with_the_cells_changed(self):
        folder = scratch("font-big")
        book = copy_fixture("xlsxwriter_big.xlsx", folder)
        records_before = style_record_count(book)
        started = time.monotonic()
        self.run_project("big", [book], [font_operation(16 | 2, size=12, bold=1)])
        print(f"font of 200,000 cells: {time.monotonic() - started:.1f} s", flush=True)
        cell_formats, font_records = style_record_count(book)
        self.assertLessEqual(cell_formats, 2 * records_before[0] + 1)
        self.assertLessEqual(font_records, records_before[1] + 2)
        sheet = openpyxl.load_workbook(book, read_only=True).active
        for row in sheet.iter_rows(min_row=19990, max_row=20000):
            for cell in row:
                if cell.value is None:
                    continue
                self.assertTrue(cell.font.b)
                self.assertEqual(cell.font.sz, 12)


NS = {"cp": "http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
      "dc": "http://purl.org/dc/elements/1.1/",
      "ep": "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "meta": "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"}


def package_properties(path):
    core = openpyxl.load_workbook(path).properties
    app = package_xml(path, "docProps/app.xml")
    def extended(name):
        element = app.find(f"ep:{name}", NS)
        return element.text if element is not None else None
    return {"Title": core.title, "Subject": core.subject, "Author": core.creator, "Keywords": core.keywords,
            "Comments": core.description, "Category": core.category, "Manager": extended("Manager"),
            "Company": extended("Company"), "Hyperlink": extended("HyperlinkBase")}


def libreoffice_properties(path, work):
    """The properties LibreOffice shows for the workbook, from its flat OpenDocument export."""
    soffice = shutil.which("soffice")
    if not soffice:
        raise unittest.SkipTest("LibreOffice is not installed")
    profile = pathlib.Path(tempfile.mkdtemp(prefix="lo-profile-", dir=BUILD))
    try:
        subprocess.run([soffice, f"-env:UserInstallation={profile.as_uri()}", "--headless", "--convert-to", "fods",
                        "--outdir", str(work), str(path)], check=True, capture_output=True, timeout=600)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    meta = ET.parse(pathlib.Path(work) / (pathlib.Path(path).stem + ".fods")).getroot().find("office:meta", NS)
    found = {"Title": meta.findtext("dc:title", None, NS), "Subject": meta.findtext("dc:subject", None, NS),
             "Comments": meta.findtext("dc:description", None, NS),
             "Keywords": ", ".join(k.text or "" for k in meta.findall("meta:keyword", NS)),
             "Author": meta.findtext("meta:initial-creator", None, NS)}
    for user in meta.findall("meta:user-defined", NS):
        found[user.get(f"{{{NS['meta']}}}name")] = user.text
    return found


class PropertiesEndToEnd(unittest.TestCase):
    TEXTS = {"Title": "Quarterly – Q3", "Subject": "Sales", "Author": "Ann Other", "Manager": "Bo Boss",
             "Company": "Acme & Co", "Category": "Reports", "Keywords": "sales, q3", "Comments": "Checked",
             "Hyperlink": "https://example.com/base/"}

    def test_every_property_written_and_read_back_by_openpyxl_and_libreoffice(self):
        folder = scratch("properties-all")
        books = [copy_fixture(f"{w}_styled.xlsx", folder) for w in WRITERS]
        project = folder / "properties.pxl"
        write_project(project, books, [properties_operation(self.TEXTS)])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"] * len(books), result.stdout + result.stderr)
        for book in books:
            with self.subTest(workbook=book.name):
                self.assertEqual(package_properties(book), self.TEXTS)
        seen = libreoffice_properties(books[0], folder)
        # LibreOffice keeps the extended properties and the category as
        # properties of its own naming.
        names = {"Hyperlink": "HyperlinkBase", "Category": "OOXMLCorePropertyCategory"}
        for key, text in self.TEXTS.items():
            self.assertEqual(seen.get(names.get(key, key)), text, key)

    def test_only_the_chosen_properties_change_and_no_choice_still_saves(self):
        folder = scratch("properties-some")
        book = copy_fixture("lo_styled.xlsx", folder)
        before = package_properties(book)
        project = folder / "properties.pxl"
        operation = properties_operation({"Title": "New title", "Author": "New author"})
        # A text stored with its bit clear is not written.
        operation[1].append("Company:Not this one")
        write_project(project, [book], [operation, properties_operation({})])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"], result.stdout + result.stderr)
        self.assertEqual(package_properties(book), dict(before, Title="New title", Author="New author"))


if __name__ == "__main__":
    unittest.main(verbosity=2)


class AllOperationKinds(unittest.TestCase):
    def test_replace_formula_font_and_properties_in_one_project(self):
        folder = scratch("all-kinds")
        books = [copy_fixture(f"{w}_{kind}.xlsx", folder) for w in WRITERS for kind in ("formulas", "simple")]
        heights = {book.name: {s.title: s.max_row for s in openpyxl.load_workbook(book).worksheets} for book in books}
        project = folder / "all.pxl"
        write_project(project, books, [
            replace_operation([("north", "North")]),
            formula_operation("=COUNTA(R1C:R[-1]C)", "a,b", position_type=2, add_type=1),
            font_operation(16 | 1, name="Arial", bold=1, cells="A1:B1"),
            properties_operation({"Title": "Batch", "Company": "Acme"})])
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"] * len(books), result.stdout + result.stderr)

        bare = [without_cached_values(book, folder / f"bare-{book.stem}.xlsx") for book in books]
        computed = libreoffice_values(bare, folder)
        for book, copy in zip(books, bare):
            with self.subTest(workbook=book.name):
                values, texts = cached_values(book), formulas(book)
                for sheet, height in heights[book.name].items():
                    for column in "AB":
                        cell = f"{column}{height + 1}"
                        self.assertEqual(texts[(sheet, cell)], f"=COUNTA({column}$1:{column}{height})")
                for (sheet, cell) in texts:
                    self.assertTrue(same_value(values[(sheet, cell)], lo_cell(computed[(copy.stem, sheet)], cell)),
                                    (sheet, cell))
                first = openpyxl.load_workbook(book).worksheets[0]
                self.assertEqual((first["B1"].font.name, first["B1"].font.b), ("Arial", True))
                self.assertEqual({k: v for k, v in package_properties(book).items() if k in ("Title", "Company")},
                                 {"Title": "Batch", "Company": "Acme"})
        self.assertEqual(cached_values(books[0])[("Calc", "A2")], "North")
