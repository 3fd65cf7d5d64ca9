"""The print operation's four routes, run by the console runner on fixture
workbooks: PDF files read back by poppler (text in order, page count, paper
size, document properties), XPS packages opened as zip files, and the print
job of the ordinary printer in the spool folder."""
import pathlib
import re
import subprocess
import unittest
import zipfile

import openpyxl

from batchrun import BUILD, copy_fixture, run_batch, scratch, statuses, windows_path, write_project

EXPORT_PDF = "**Excel Export PDF"
XPS_PRINTER = "Microsoft XPS Document Writer"
SPOOL = BUILD / "spool"

# OperationFlag bits
PAPER, ORIENTATION, ZOOM_OR_FIT, GRIDLINES, CENTER_HEADER, CENTER_FOOTER, LEFT_MARGIN = (
    0x1, 0x2, 0x4, 0x8, 0x40, 0x200, 0x400)


def print_operation(printer, flag=0, keys=(), apply_to=0, sheet=""):
    body = [f"OperationFlag:{flag}", *[f"{key}:{value}" for key, value in keys], f"Printer:{printer}",
            f"ApplyToObject:{apply_to}", f"SheetName:{sheet}", "Range:"]
    return (1, body)


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True,
                          check=True).stdout


def pdf_info(path):
    output = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in output.splitlines() if ":" in line)


def make_book1(folder):
    """Book1.xlsx with a Summary sheet and a Data sheet, and a title and author."""
    book = openpyxl.Workbook()
    book.active.title = "Summary"
    book.active["A1"] = "summary only"
    data = book.create_sheet("Data")
    data.append(["Region", "Units", "Price"])
    for row in range(1, 6):
        data.append([f"Region {row}", row * 10, row * 1.5])
    book.properties.title = "Quarterly figures"
    book.properties.creator = "Ann Example"
    path = pathlib.Path(folder) / "Book1.xlsx"
    book.save(path)
    return path


def words_in_order(text, words):
    """True when the words occur in the text in that order."""
    at = 0
    for word in words:
        at = text.find(word, at)
        if at < 0:
            return False
        at += len(word)
    return True


class PrintEndToEnd(unittest.TestCase):
    def run_project(self, name, files, operations, expect="Completed"):
        folder = files[0].parent
        project = folder / f"{name}.pxl"
        write_project(project, files, operations)
        result = run_batch(windows_path(project), "--save")
        self.assertEqual(statuses(project), [expect] * len(files), result.stdout + result.stderr)
        return result

    def test_fixed_format_pdf_of_a_workbook_and_of_one_sheet(self):
        folder = scratch("print-fixed-format")
        archive = copy_fixture("xlsxwriter_simple.xlsx", folder, "archive.2009.xlsx")
        (folder / "archive.2009.pdf").write_text("an old export")
        self.run_project("whole", [archive], [print_operation(
            EXPORT_PDF, PAPER | GRIDLINES | CENTER_HEADER | CENTER_FOOTER,
            [("PaperSize", 9), ("Gridlines", 1), ("CenterHeader", "&A"), ("CenterFooter", "Page &P of &N")])])
        pdf = folder / "archive.2009.pdf"
        info = pdf_info(pdf)
        self.assertEqual(info["Pages"].strip(), "2")
        self.assertIn("(A4)", info["Page size"])
        text = pdf_text(pdf)
        self.assertTrue(words_in_order(text, ["Inventory", "Item", "Qty", "Price", "InStock", "Added", "Comment",
                                              "Widget", "12", "3.5", "TRUE", "2023-01-15", "plain",
                                              "Café crème", "中文测试", "Emoji", "ok", "Page 1 of 2",
                                              "Misc Notes", "pi", "3.14159", "naïve façade", "Page 2 of 2"]), text)
        # The emoji no font holds shows as a visible mark, not as nothing.
        self.assertRegex(text, r"Emoji \S ok")

        book1 = make_book1(folder)
        self.run_project("sheet", [book1], [print_operation(
            EXPORT_PDF, ORIENTATION | LEFT_MARGIN, [("Orientation", 2), ("LeftMargin", "0.3")],
            apply_to=1, sheet="Data")])
        self.assertFalse((folder / "Book1.pdf").exists())
        sheet_pdf = folder / "Book1_Data.pdf"
        info = pdf_info(sheet_pdf)
        self.assertEqual(info["Pages"].strip(), "1")
        self.assertRegex(info["Page size"], r"792 x 612")
        self.assertEqual(info["Title"].strip(), "Quarterly figures")
        self.assertEqual(info["Author"].strip(), "Ann Example")
        text = pdf_text(sheet_pdf)
        self.assertTrue(words_in_order(text, ["Region", "Units", "Price", "Region 1", "10", "1.5",
                                              "Region 5", "50", "7.5"]), text)
        self.assertNotIn("summary only", text)

    def test_fitting_and_zoom_decide_the_page_count(self):
        folder = scratch("print-pages")
        book = openpyxl.Workbook()
        for row in range(1, 201):
            book.active.append([row, row * 2, row * 3])
        path = folder / "rows.xlsx"
        book.save(path)
        # Letter, 0.75 inch top and bottom margins: 684 points of 15-point rows, 45 rows a page.
        self.run_project("zoom", [path], [print_operation(EXPORT_PDF, ZOOM_OR_FIT, [("Zoom", 100)])])
        self.assertEqual(pdf_info(folder / "rows.pdf")["Pages"].strip(), "5")
        self.run_project("fit", [path], [print_operation(EXPORT_PDF, ZOOM_OR_FIT, [("FitToPageTall", 1)])])
        self.assertEqual(pdf_info(folder / "rows.pdf")["Pages"].strip(), "1")
        self.assertTrue(words_in_order(pdf_text(folder / "rows.pdf"), ["1", "2", "3", "200", "400", "600"]))

    def test_pdf_printer_saves_the_held_job_beside_the_workbook(self):
        folder = scratch("print-pdf-printer")
        book1 = make_book1(folder)
        self.run_project("printer", [book1], [print_operation("PDFCreator")])
        text = pdf_text(folder / "Book1.pdf")
        self.assertTrue(words_in_order(text, ["summary only", "Region", "Units", "Region 5", "7.5"]), text)
        self.assertEqual(list((SPOOL / "pdfcreator").glob("job-*.pdf")), [], "no job is left behind")
        self.run_project("printer-sheet", [book1], [print_operation("PDFCreator", apply_to=1, sheet="Data")])
        self.assertNotIn("summary only", pdf_text(folder / "Book1_Data.pdf"))

    def test_xps_printer_writes_a_package_beside_the_workbook(self):
        folder = scratch("print-xps")
        book1 = make_book1(folder)
        self.run_project("xps", [book1], [print_operation(XPS_PRINTER),
                                          print_operation(XPS_PRINTER, apply_to=1, sheet="Data")])
        for name, pages, expected in (("Book1.xps", 2, ["summary only", "Region 5"]),
                                      ("Book1_Data.xps", 1, ["Region", "Region 5", "7.5"])):
            with zipfile.ZipFile(folder / name) as package:
                names = package.namelist()
                self.assertIn("[Content_Types].xml", names)
                self.assertIn("FixedDocSeq.fdseq", names)
                page_parts = sorted(n for n in names if n.endswith(".fpage"))
                self.assertEqual(len(page_parts), pages)
                text = " ".join(" ".join(re.findall(r'UnicodeString="([^"]*)"', package.read(p).decode("utf-8")))
                                for p in page_parts)
                self.assertTrue(words_in_order(text, expected), text)
                self.assertTrue(any(n.startswith("Resources/Fonts/") for n in names))

    def test_an_ordinary_printer_gets_a_print_job_in_the_spool_folder(self):
        folder = scratch("print-printer")
        book1 = make_book1(folder)
        job = SPOOL / "postscript" / "job.ps"
        job.unlink(missing_ok=True)
        self.run_project("printer", [book1], [print_operation(
            "Quorvel PostScript", PAPER | ORIENTATION, [("PaperSize", 9), ("Orientation", 2)])])
        content = job.read_bytes()
        self.assertTrue(content.startswith(b"%!PS-Adobe"), content[:40])
        self.assertEqual(len(re.findall(rb"%%Page: ", content)), 2)
        # The job is on the page setup's paper, turned as it asks.
        self.assertIn(b"*PageSize A4", content)
        self.assertIn(b"%%Orientation: Landscape", content)


if __name__ == "__main__":
    unittest.main()
