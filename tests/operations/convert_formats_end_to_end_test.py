"""One project of conversion operations, run by the console runner over a
folder of the public fixture workbooks (.xlsx and .xls), writes every format
of the conversion table; each output is read by a program we did not write
(LibreOffice, xlrd, poppler, or a plain parse of the text) and holds the
fixture's values as the manifest gives them. Beside it: macro-enabled
workbooks keep their macros, and legacy workbooks their document properties."""
import csv
import datetime
import email
import email.policy
import io
import json
import pathlib
import re
import subprocess
import unittest
import zipfile

import olefile
import openpyxl
import xlrd

from batchrun import (FIXTURES, copy_fixture, replace_operation, run_batch, scratch, statuses, windows_path,
                      write_project)
from operations_end_to_end_support import libreoffice_values, properties_operation

# Code: (extension, whole workbook, how the text is encoded). Sheet formats
# write one file per non-empty worksheet. The operations run in this order;
# the legacy formats come last, because a failed operation ends the work on
# its file: a chart sheet cannot be written in them, nor in the 5.0/95
# formats a text outside their Western code page.
TABLE = {
    6: (".csv", False, "ansi"), 24: (".csv", False, "oem"), 23: (".csv", False, "ansi"),
    21: (".txt", False, "oem"), 20: (".txt", False, "ansi"), 42: (".txt", False, "utf-16"),
    44: (".htm", False, None), 45: (".mht", True, None), 51: (".xlsx", True, None), 57: (".pdf", False, None),
    56: (".xls", True, None), 39: (".xls", True, "ansi"), 43: (".xls", True, "ansi"),
}
ENCODINGS = {"ansi": "cp1252", "oem": "cp437", "utf-16": "utf-16"}


def convert_operation(code):
    # Rename: every output gets a name of its own beside its source.
    return (2, [f"OutputFormat:{code}", "FileConflict:2", "ApplyToObject:0", "SheetName:", "Range:"])


def manifest_books():
    """{fixture file name: [(sheet name, {cell: expected value})]} from the manifest,
    for every workbook fixture except the big ones."""
    kinds = json.loads((FIXTURES / "manifest.json").read_text(encoding="utf-8"))["kinds"]

    def value(cell):
        if "serial" in cell:
            return float(cell["serial"])
        value = cell["v"]
        return float(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else value

    def sheet(name, cells):
        return name, {ref: value(cell) for ref, cell in cells.items()}

    books = {}
    for kind, entry in kinds.items():
        if kind == "big":
            continue
        if "sheets" in entry:
            sheets = [sheet(s["name"], s.get("cells", {})) for s in entry["sheets"]]
        elif kind == "chartsheet":
            sheets = [sheet(entry["worksheet"], entry["cells"])]
        else:
            sheets = [sheet(entry["sheet"], entry["cells"])]
        for name in entry["files"]:
            books[name] = sheets
        legacy = FIXTURES / f"lo_{kind}.xls"
        if legacy.exists():
            books[legacy.name] = sheets
    return books


def fits(text, encoding):
    try:
        text.encode(encoding)
        return True
    except UnicodeEncodeError:
        return False


def pattern_of(text, encoding):
    """A pattern for `text` as written in an 8-bit code page: a character the
    code page lacks may become "?" or its nearest letter, one per UTF-16 unit."""
    return "".join(re.escape(ch) if fits(ch, encoding) else "." if ord(ch) < 0x10000 else ".." for ch in text)


def number_of(text):
    """A number read back as a number, or as LibreOffice shows a raw value:
    plain, a percentage or an ISO date and time (as its serial number); or a
    date as the fixtures' day-first format shows it in a text file."""
    if isinstance(text, (int, float)) and not isinstance(text, bool):
        return float(text)
    if not isinstance(text, str):
        return None
    try:
        return float(text[:-1]) / 100 if text.endswith("%") else float(text)
    except ValueError:
        pass
    for parse in (datetime.datetime.fromisoformat, lambda t: datetime.datetime.strptime(t, "%m/%d/%Y"),
                  lambda t: datetime.datetime.strptime(t, "%d/%m/%Y")):
        try:
            moment = parse(text)
            break
        except ValueError:
            pass
    else:
        return None
    return (moment - datetime.datetime(1899, 12, 30)).total_seconds() / 86400


def same(expected, got, encoding=None):
    """Whether a value read back (a number, a bool or a text) is the manifest's value;
    encoding "html" for a web page, whose blanks run together and whose texts of
    digits a reader takes for numbers."""
    if isinstance(expected, bool):
        return got is expected or got == ("TRUE" if expected else "FALSE") or got == int(expected)
    if isinstance(expected, float):
        number = number_of(got)
        return number is not None and abs(number - expected) <= 1e-9 * max(1.0, abs(expected))
    if encoding == "html":
        if isinstance(expected, str) and number_of(expected.replace(",", "")) is not None and number_of(got) is not None:
            return same(number_of(expected.replace(",", "")), got)
        return isinstance(got, str) and got.split() == expected.split()
    if not isinstance(got, str):
        return False
    if encoding in ("cp1252", "cp437"):
        return re.fullmatch(pattern_of(expected, encoding), got) is not None
    return got == expected


def cell_name(row, col):
    return xlrd.cellname(row, col)


def text_cells(path, encoding, separator):
    """{cell: text} of a delimited text file."""
    text = path.read_bytes().decode(encoding)
    rows = csv.reader(io.StringIO(text, newline=""), delimiter=separator)
    return {cell_name(r, c): field for r, row in enumerate(rows) for c, field in enumerate(row) if field != ""}


def xlrd_cells(path):
    book = xlrd.open_workbook(str(path))
    result = {}
    for sheet in book.sheets():
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                cells[cell_name(r, c)] = bool(cell.value) if cell.ctype == xlrd.XL_CELL_BOOLEAN else cell.value
        result[sheet.name] = cells
    return result


def lo_cells(rows):
    return {cell_name(r, c): field for r, row in enumerate(rows) for c, field in enumerate(row) if field != ""}


class EveryFormatFromEveryFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = scratch("convert-every-format")
        cls.expected = manifest_books()
        cls.sources = []
        for name in sorted(cls.expected):
            subfolder = cls.folder / pathlib.Path(name).suffix[1:]
            subfolder.mkdir(exist_ok=True)
            cls.sources.append(copy_fixture(name, subfolder))
        project = cls.folder / "convert.pxl"
        write_project(project, cls.sources, [convert_operation(code) for code in TABLE])
        cls.run_result = run_batch(windows_path(project), "--save", "--verbose")
        cls.status = dict(zip((source.name for source in cls.sources), statuses(project)))

    def outputs(self, source, code):
        """The files the code wrote for the source: {sheet name: path}; a
        workbook format's one file under the key None."""
        extension, whole, _ = TABLE[code]
        stem = source.stem
        # Rename numbers the outputs of codes sharing an extension in
        # operation order; the source itself takes a plain name of its kind.
        same_extension = [c for c in TABLE if TABLE[c][0] == extension]
        number = same_extension.index(code) + (1 if source.suffix == extension else 0)
        suffix = f"_{number:03d}" if number else ""
        if whole:
            return {None: source.with_name(f"{stem}{suffix}{extension}")}
        return {sheet: source.with_name(f"{stem}_{sheet}{suffix}{extension}")
                for sheet, cells in self.expected[source.name] if cells}

    def failing_code(self, source):
        """The code whose operation a source fails at, or None."""
        if "chartsheet" in source.name:
            return 56
        texts = [value for _, cells in self.expected[source.name] for value in cells.values() if isinstance(value, str)]
        if not all(fits(text, "cp1252") for text in texts):
            return 39
        return None

    def written(self, code):
        """The sources the code's operation ran on and succeeded for."""
        order = list(TABLE)
        for source in self.sources:
            failing = self.failing_code(source)
            if failing is None or order.index(code) < order.index(failing):
                yield source

    def assert_cells(self, expected, got, where, encoding=None):
        self.assertEqual(set(got), set(expected), where)
        for ref, value in expected.items():
            self.assertTrue(same(value, got[ref], encoding), f"{where} {ref}: {got[ref]!r} is not {value!r}")

    def test_the_run_ends_as_expected(self):
        notes = "\n".join(line for line in self.run_result.stdout.splitlines()
                          if line.startswith(("Fail", "Completed", "    ")))
        for source in self.sources:
            with self.subTest(book=source.name):
                self.assertEqual(self.status[source.name], "Fail" if self.failing_code(source) else "Completed", notes)
        for source in set(self.sources) - set(self.written(39)):
            self.assertFalse(self.outputs(source, 39)[None].exists())

    def test_delimited_text_holds_every_value(self):
        for code in (6, 24, 23, 21, 20, 42):
            for source in self.written(code):
                extension, _, encoding = TABLE[code]
                encoding = ENCODINGS[encoding]
                for sheet, path in self.outputs(source, code).items():
                    with self.subTest(book=source.name, code=code, sheet=sheet):
                        got = text_cells(path, encoding, "," if extension == ".csv" else "\t")
                        self.assert_cells(dict(self.expected[source.name])[sheet], got, path.name, encoding)

    def test_legacy_workbooks_hold_every_value_for_xlrd(self):
        for code in (56, 39, 43):
            for source in self.written(code):
                path = self.outputs(source, code)[None]
                with self.subTest(book=source.name, code=code):
                    got = xlrd_cells(path)
                    encoding = ENCODINGS[TABLE[code][2]] if TABLE[code][2] else None
                    self.assertEqual(list(got), [sheet for sheet, _ in self.expected[source.name]])
                    for sheet, cells in self.expected[source.name]:
                        self.assert_cells(cells, got[sheet], f"{path.name} {sheet}", encoding)

    def libreoffice_reads(self, code, sheet_files, infilter=None):
        """sheet_files: {path: (source, sheet)}, one sheet per file, or None for
        a whole workbook. Checks the values LibreOffice reads from each."""
        read = {}
        # The outputs of an .xls and an .xlsx source of the same name share
        # their names: LibreOffice reads each folder on its own.
        for folder in {path.parent for path in sheet_files}:
            paths = [path for path in sheet_files if path.parent == folder]
            read.update({(folder, stem, sheet): rows for (stem, sheet), rows in
                         libreoffice_values(paths, self.folder / f"lo-{code}-{folder.name}", infilter).items()})
        for path, (source, only_sheet) in sheet_files.items():
            for sheet, cells in self.expected[source.name]:
                if only_sheet not in (None, sheet):
                    continue
                with self.subTest(code=code, file=path.name, sheet=sheet):
                    found = [rows for (folder, stem, name), rows in read.items()
                             if folder == path.parent and stem == path.stem and (only_sheet is not None or name == sheet)]
                    self.assertEqual(len(found), 1, sorted(read))
                    self.assert_cells(cells, lo_cells(found[0]), f"{path.name} {sheet}",
                                      "html" if infilter else None)

    def test_libreoffice_opens_workbooks_with_every_value(self):
        self.libreoffice_reads(51, {self.outputs(source, 51)[None]: (source, None) for source in self.written(51)})

    def test_libreoffice_opens_web_pages_with_every_value(self):
        pages = {path: (source, sheet) for source in self.written(44)
                 for sheet, path in self.outputs(source, 44).items()}
        self.libreoffice_reads(44, pages, "HTML (StarCalc)")

    def test_web_archives_hold_a_page_per_worksheet_that_libreoffice_opens(self):
        unpacked = self.folder / "mht-pages"
        unpacked.mkdir(exist_ok=True)
        pages = {}
        for source in self.written(45):
            archive = self.outputs(source, 45)[None]
            message = email.message_from_bytes(archive.read_bytes(), policy=email.policy.default)
            html = [part for part in message.walk() if part.get_content_type() == "text/html"]
            worksheets = self.expected[source.name]
            with self.subTest(archive=archive.name):
                self.assertEqual(len(html), len(worksheets))
            for index, (html_part, (sheet, _)) in enumerate(zip(html, worksheets)):
                page = unpacked / source.suffix[1:] / f"{source.stem}-{index}.htm"
                page.parent.mkdir(exist_ok=True)
                # Each page leads with the links to the others; the table is the sheet.
                table = re.sub(r"<p>.*?</p>", "", html_part.get_content(), count=1, flags=re.S)
                page.write_text(table, encoding="utf-8")
                pages[page] = (source, sheet)
        self.libreoffice_reads(45, pages, "HTML (StarCalc)")

    def test_pdf_shows_every_text(self):
        for source in self.written(57):
            for sheet, path in self.outputs(source, 57).items():
                with self.subTest(file=path.name):
                    words = subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True,
                                           check=True).stdout.split()
                    for value in dict(self.expected[source.name])[sheet].values():
                        if isinstance(value, str) and value.isascii():
                            for word in value.split():
                                self.assertIn(word, words)


MACRO_WORKBOOK = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
PLAIN_WORKBOOK = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
VBA_PROJECT = bytes(range(256)) * 8  # stands in for a macro project: bytes no one here may change


def make_macro_workbook(path):
    """An openpyxl workbook with a macro project part, its content type and its relationship."""
    plain = path.with_suffix(".tmp.xlsx")
    book = openpyxl.Workbook()
    book.active.title = "Data"
    book.active.append(("Month", "Sales"))
    book.active.append(("Jan", 10))
    book.save(plain)
    with zipfile.ZipFile(plain) as source, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item)
            if item.filename == "[Content_Types].xml":
                data = data.replace(PLAIN_WORKBOOK.encode(), MACRO_WORKBOOK.encode()).replace(
                    b"<Default ", b'<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>'
                              b"<Default ", 1)
            elif item.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace(b"</Relationships>", b'<Relationship Id="rIdVba" Type="http://schemas.microsoft.'
                                    b'com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>'
                                    b"</Relationships>")
            target.writestr(item, data)
        target.writestr("xl/vbaProject.bin", VBA_PROJECT)
    plain.unlink()
    return path


def part(path, name):
    with zipfile.ZipFile(path) as package:
        return package.read(name) if name in package.namelist() else None


def workbook_type(path):
    types = part(path, "[Content_Types].xml").decode()
    return re.search(r'PartName="/xl/workbook.xml" ContentType="([^"]+)"', types).group(1)


def run_script(folder, lines):
    """Runs JScript lines against the spreadsheet application, as any automation client would."""
    script = folder / "script.js"
    script.write_text('var app = new ActiveXObject("Excel.Application");\napp.DisplayAlerts = false;\n'
                      + "\n".join(lines) + '\napp.Quit();\nWScript.Echo("done");\n')
    result = run_batch("//nologo", windows_path(script), exe="cscript")
    if "done" not in result.stdout:
        raise AssertionError(result.stdout + result.stderr)


def js_path(path):
    return '"' + windows_path(path).replace("\\", "\\\\") + '"'


class MacroEnabledWorkbooks(unittest.TestCase):
    def test_macros_stay_byte_for_byte_and_a_plain_workbook_becomes_macro_enabled(self):
        folder = scratch("convert-xlsm")
        macros = make_macro_workbook(folder / "macros.xlsm")
        types_before = part(macros, "[Content_Types].xml")
        plain = copy_fixture("openpyxl_simple.xlsx", folder, "plain.xlsx")

        # A run that changes the macro workbook saves it in its own format.
        project = folder / "replace.pxl"
        write_project(project, [macros], [replace_operation([("Jan", "January")])])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"])
        run_script(folder, [
            f"var book = app.Workbooks.Open({js_path(macros)});",
            f"book.SaveAs({js_path(folder / 'copy.xlsm')}, 52);",
            f"book.SaveAs({js_path(folder / 'nomacros.xlsx')}, 51);",
            "book.Close(false);",
            f"book = app.Workbooks.Open({js_path(plain)});",
            f"book.SaveAs({js_path(folder / 'plain.xlsm')}, 52);",
            "book.Close(false);",
        ])

        for kept in (macros, folder / "copy.xlsm"):
            with self.subTest(file=kept.name):
                self.assertEqual(part(kept, "xl/vbaProject.bin"), VBA_PROJECT)
                self.assertEqual(part(kept, "[Content_Types].xml"), types_before)
                self.assertIn(b"vbaProject.bin", part(kept, "xl/_rels/workbook.xml.rels"))
                self.assertEqual(openpyxl.load_workbook(kept)["Data"]["A2"].value, "January")
        # The plain format has no place for macros: they are left out, with their type and relationship.
        dropped = folder / "nomacros.xlsx"
        self.assertIsNone(part(dropped, "xl/vbaProject.bin"))
        self.assertEqual(workbook_type(dropped), PLAIN_WORKBOOK)
        self.assertNotIn(b"vbaProject", part(dropped, "xl/_rels/workbook.xml.rels"))

        converted = folder / "plain.xlsm"
        self.assertEqual(workbook_type(converted), MACRO_WORKBOOK)
        read = libreoffice_values([converted], folder)
        expected = dict(manifest_books()["openpyxl_simple.xlsx"])
        for sheet in ("Inventory", "Misc Notes"):
            got = lo_cells(read[("plain", sheet)])
            self.assertEqual(set(got), set(expected[sheet]), sheet)
            for ref, value in expected[sheet].items():
                self.assertTrue(same(value, got[ref]), f"{sheet} {ref}: {got[ref]!r} is not {value!r}")


PROPERTY_TEXTS = {"Title": "Quarterly figures", "Subject": "Sales by region", "Author": "Anne Müller",
                  "Keywords": "sales, regions", "Comments": "Checked on Friday", "Category": "Reports",
                  "Company": "Acme Fixtures Ltd", "Manager": "Mgr Alice Smith"}
# The properties' numbers in the summary information and document summary information property sets.
SUMMARY_IDS = {"Title": 2, "Subject": 3, "Author": 4, "Keywords": 5, "Comments": 6}
DOCUMENT_SUMMARY_IDS = {"Category": 2, "Manager": 14, "Company": 15}


def olefile_properties(path):
    """The text properties of a legacy workbook as olefile reads its property sets."""
    with olefile.OleFileIO(str(path)) as ole:
        found = {}
        for stream, ids in (("\x05SummaryInformation", SUMMARY_IDS), ("\x05DocumentSummaryInformation", DOCUMENT_SUMMARY_IDS)):
            if not ole.exists(stream):
                continue
            values = ole.getproperties(stream)
            codepage = values.get(1, 1252)
            for name, number in ids.items():
                if number in values:
                    found[name] = values[number].decode(f"cp{codepage}")
        return found


def libreoffice_properties(path, work):
    """{name: text} of the document properties LibreOffice reads from a file, as it writes them to a workbook."""
    out = pathlib.Path(work) / "lo-props"
    out.mkdir(parents=True, exist_ok=True)
    subprocess.run(["soffice", f"-env:UserInstallation={(pathlib.Path(work) / 'lo-profile').as_uri()}", "--headless",
                    "--convert-to", "xlsx", "--outdir", str(out), str(path)], check=True, capture_output=True,
                   timeout=300)
    converted = out / (pathlib.Path(path).stem + ".xlsx")
    names = {"title": "Title", "subject": "Subject", "creator": "Author", "keywords": "Keywords",
             "description": "Comments", "category": "Category", "Company": "Company", "Manager": "Manager"}
    found = {}
    for part_name in ("docProps/core.xml", "docProps/app.xml", "docProps/custom.xml"):
        xml = part(converted, part_name)
        if xml is None:
            continue
        for local, text in re.findall(rb"<(?:\w+:)?(\w+)[^>/]*>([^<]*)</", xml):
            if local.decode() in names:
                found[names[local.decode()]] = text.decode()
        # LibreOffice keeps what has no place of its own as named custom properties.
        for name, text in re.findall(rb'name="(\w+)"[^>]*><vt:lpwstr>([^<]*)<', xml):
            if name.decode() in PROPERTY_TEXTS:
                found[name.decode()] = text.decode()
    return found


class LegacyDocumentProperties(unittest.TestCase):
    def test_properties_of_a_legacy_workbook_are_written_and_read_back_by_others(self):
        folder = scratch("convert-xls-properties")
        legacy = copy_fixture("lo_simple.xls", folder, "legacy.xls")
        styled = copy_fixture("openpyxl_styled.xlsx", folder, "styled.xlsx")
        unicode_source = folder / "unicode.xlsx"
        book = openpyxl.Workbook()
        book.properties.title = "Ünïcödé 中文 title"
        book.properties.creator = "Zoë"
        book.save(unicode_source)

        # The Properties operation on a legacy workbook saves them into it; a
        # conversion to the legacy format carries a workbook's properties.
        project = folder / "properties.pxl"
        write_project(project, [legacy], [properties_operation(PROPERTY_TEXTS)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"])
        project = folder / "convert.pxl"
        write_project(project, [styled, unicode_source], [convert_operation(56)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed", "Completed"])

        self.assertEqual(olefile_properties(legacy), PROPERTY_TEXTS)
        # LibreOffice takes only the summary information's built-in properties
        # (category, company and manager it looks for among user-defined
        # ones), and keeps keywords as a list of words.
        summary = {name: PROPERTY_TEXTS[name] for name in SUMMARY_IDS}
        summary["Keywords"] = summary["Keywords"].replace(",", "")
        self.assertEqual(libreoffice_properties(legacy, folder), summary)
        self.assertEqual(xlrd_cells(legacy)["Inventory"]["A2"], "Widget")  # the workbook itself is whole
        styled_expected = {"Title": "Fixture Quarterly Report", "Subject": "Styling test workbook",
                           "Author": "Fixture Author One", "Keywords": "fixtures, styled, public",
                           "Comments": "Generated for conversion tests (public set).", "Category": "Test Data",
                           "Company": "Acme Fixtures Ltd", "Manager": "Mgr Alice Smith"}
        self.assertEqual(olefile_properties(folder / "styled.xls"), styled_expected)
        unicode_read = libreoffice_properties(folder / "unicode.xls", folder)
        self.assertEqual((unicode_read.get("Title"), unicode_read.get("Author")), ("Ünïcödé 中文 title", "Zoë"))

        # And back: the legacy workbook's properties go with it into a new one.
        project = folder / "back.pxl"
        write_project(project, [legacy], [convert_operation(51)])
        run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), ["Completed"])
        core = openpyxl.load_workbook(folder / "legacy.xlsx").properties
        self.assertEqual((core.title, core.subject, core.creator, core.keywords, core.description, core.category),
                         tuple(PROPERTY_TEXTS[key] for key in ("Title", "Subject", "Author", "Keywords", "Comments",
                                                               "Category")))


if __name__ == "__main__":
    unittest.main()
