"""Chart on copies of the fixture workbooks, run by the console runner: the
saved charts read back by openpyxl (type, series references, sheet,
anchor) and printed by LibreOffice."""
import pathlib
import unittest

from batchrun import copy_fixture, run_batch, scratch, statuses, windows_path, write_project
from chart_workbooks import anchors, plots, render_pdf_text, worksheet_charts

# Every chart type code with the plot openpyxl reads back: (element, barDir, grouping).
CHART_TYPES = {
    51: ("barChart", "col", "clustered"), 52: ("barChart", "col", "stacked"),
    53: ("barChart", "col", "percentStacked"), 54: ("bar3DChart", "col", "clustered"),
    55: ("bar3DChart", "col", "stacked"), 56: ("bar3DChart", "col", "percentStacked"),
    -4100: ("bar3DChart", "col", "standard"),
    4: ("lineChart", None, "standard"), 63: ("lineChart", None, "stacked"),
    64: ("lineChart", None, "percentStacked"), 65: ("lineChart", None, "standard"),
    66: ("lineChart", None, "stacked"), 67: ("lineChart", None, "percentStacked"),
    -4101: ("line3DChart", None, "standard"),
    5: ("pieChart", None, None), 69: ("pieChart", None, None), 68: ("ofPieChart", None, None),
    71: ("ofPieChart", None, None), -4102: ("pie3DChart", None, None), 70: ("pie3DChart", None, None),
    57: ("barChart", "bar", "clustered"), 58: ("barChart", "bar", "stacked"),
    59: ("barChart", "bar", "percentStacked"), 60: ("bar3DChart", "bar", "clustered"),
    61: ("bar3DChart", "bar", "stacked"), 62: ("bar3DChart", "bar", "percentStacked"),
    1: ("areaChart", None, "standard"), 76: ("areaChart", None, "stacked"),
    77: ("areaChart", None, "percentStacked"), -4098: ("area3DChart", None, "standard"),
    78: ("area3DChart", None, "stacked"), 79: ("area3DChart", None, "percentStacked"),
    -4169: ("scatterChart", None, None), 74: ("scatterChart", None, None), 75: ("scatterChart", None, None),
    72: ("scatterChart", None, None), 73: ("scatterChart", None, None),
    88: ("stockChart", None, None), 89: ("stockChart", None, None),
    90: ("barChart", "col", "clustered"), 91: ("barChart", "col", "clustered"),
}
REVENUE_AND_COST = ["'Sales'!$B$2:$B$5", "'Sales'!$C$2:$C$5"]


def chart_operation(sheet, cells, chart_type, location=1, plot_by=2, name="", box=(0, 0, 0, 0)):
    left, top, width, height = box
    return (9, [f"PlotBy:{plot_by}", f"Location:{location}", f"Left:{left}", f"Top:{top}", f"Width:{width}",
                f"Height:{height}", f"ChartName:{name}", f"ChartType:{chart_type}",
                "ApplyToObject:0", f"SheetName:{sheet}", f"Range:{cells}"])


class ChartEndToEnd(unittest.TestCase):
    def run_project(self, operations, fixture="openpyxl_chartsheet.xlsx"):
        """Runs on a copy of the fixture; returns (folder, workbook, status)."""
        folder = scratch("chart-" + self.id().split(".")[-1])
        book = copy_fixture(fixture, folder, "book.xlsx")
        project = folder / "chart.pxl"
        write_project(project, [book], operations)
        result = run_batch(windows_path(project), "--save")
        status = statuses(project)[0]
        self.assertEqual(result.returncode, 0 if status == "Completed" else 1, result.stdout + result.stderr)
        return folder, book, status

    def test_every_chart_type_embedded_on_its_worksheet(self):
        operations = [chart_operation("Sales", "A1:C5", code, location=2, name=f"Type {code}", box=(10, 20, 300, 200))
                      for code in CHART_TYPES]
        folder, book, status = self.run_project(operations)
        self.assertEqual(status, "Completed")

        placed = anchors(book)["Sales"]
        self.assertEqual([name for name, *_ in placed], ["RevenueTrend"] + [f"Type {code}" for code in CHART_TYPES])
        for name, kind, box, _ in placed[1:]:
            self.assertEqual((kind, box), ("absoluteAnchor", (10, 20, 300, 200)), name)
        # openpyxl lists the absolutely anchored charts first, in drawing order.
        charts = worksheet_charts(book)["Sales"][:len(CHART_TYPES)]
        for (code, (element, direction, grouping)), chart in zip(CHART_TYPES.items(), charts):
            with self.subTest(chart_type=code):
                first = plots(chart)[0]
                self.assertEqual(first[:3], (element, direction, grouping))
                every_series = [ref for plot in plots(chart) for ref in plot[3]]
                self.assertEqual(every_series, REVENUE_AND_COST)
        self.assertEqual([plot[0] for plot in plots(charts[-1])], ["barChart", "stockChart"])
        # LibreOffice prints all of them; the data's own labels are on the page.
        self.assertIn("Revenue", render_pdf_text(book, folder))

    def test_a_new_chart_sheet_by_columns_and_by_rows(self):
        folder, book, status = self.run_project([
            chart_operation("Sales", "A1:C5", 51, location=1, plot_by=2, name="By Columns"),
            chart_operation("Sales", "A1:C5", 4, location=1, plot_by=1, name="By Rows")])
        self.assertEqual(status, "Completed")
        charts = worksheet_charts(book)
        self.assertEqual(list(charts), ["Sales", "Revenue Chart", "By Columns", "By Rows"])
        by_columns, = charts["By Columns"]
        self.assertEqual(plots(by_columns), [("barChart", "col", "clustered", REVENUE_AND_COST)])
        self.assertEqual([series.cat.strRef.f for series in by_columns.series], ["'Sales'!$A$2:$A$5"] * 2)
        self.assertEqual([series.tx.strRef.f for series in by_columns.series], ["'Sales'!$B$1", "'Sales'!$C$1"])
        by_rows, = charts["By Rows"]
        self.assertEqual(plots(by_rows), [("lineChart", None, "standard",
                                           [f"'Sales'!$B${row}:$C${row}" for row in range(2, 6)])])
        self.assertEqual(by_rows.series[0].tx.strRef.strCache.pt[0].v, "Jan")
        self.assertEqual([point.v for point in by_rows.series[0].val.numRef.numCache.pt], [120, 80])

        text = render_pdf_text(book, folder)
        original = render_pdf_text(copy_fixture("openpyxl_chartsheet.xlsx", folder, "original.xlsx"), folder)
        # Each new chart prints its category labels and legend.
        self.assertGreater(text.count("Cost"), original.count("Cost"))
        self.assertGreater(text.count("Jan"), original.count("Jan"))

    def test_a_missing_sheet_or_a_bad_range_fails_and_leaves_the_file_as_it_was(self):
        for operation in (chart_operation("Revenue Chart", "A1:C5", 51),  # a chart sheet holds no data
                          chart_operation("Nowhere", "A1:C5", 51),
                          chart_operation("Sales", "A1:ZZZZ9", 51, location=2, box=(0, 0, 100, 100)),
                          chart_operation("Sales", "A1:C5", 12345)):
            with self.subTest(operation=operation):
                folder, book, status = self.run_project([operation])
                self.assertEqual(status, "Fail")
                original = pathlib.Path(copy_fixture("openpyxl_chartsheet.xlsx", folder, "original.xlsx"))
                self.assertEqual(pathlib.Path(book).read_bytes(), original.read_bytes())


if __name__ == "__main__":
    unittest.main()
