/*
 * Tests the Print operation's project keys, the route chosen from a printer name, the page setup
 * it sends to a scripted spreadsheet application, and the helpers that name, clear and wait for an
 * output file. Round trips save a block, load its body and save again, comparing bytes. The
 * page-setup tests run Execute against fake objects and then read the calls each object recorded.
 * The output tests take their time limit and stop request from a RunContext.
 */
#include "operations/BatchOperationPrint.h"
#include "operations/OperationFactory.h"
#include "operations/OutputTarget.h"

#include "automation/Arguments.h"
#include "automation/FakeExcel.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "engine/RunContext.h"
#include "support/TestPaths.h"
#include "util/DefaultPrinter.h"
#include "support/OperationBlocks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::SavedBlock;
using testsupport::LoadBody;

// True only when the last recorded call to the member was a property put. A member that was never
// called, or was last read, gives false.
bool WasPut(const fake::Dispatch& object, const wchar_t* member) {
    const fake::Call* call = object.LastCall(member);
    return call && (call->flags & DISPATCH_PROPERTYPUT);
}

}  // namespace

TEST(PrintOperation, EveryFieldRoundTripsThroughItsKeysInBitOrder) {
    auto made = CreateOperation(1);
    ASSERT_NE(dynamic_cast<BatchOperationPrint*>(made.get()), nullptr);
    EXPECT_STREQ(made->GetTypeName(), L"Print");

    BatchOperationPrint operation;
    // The saved flag is 851967, that is 0xCFFFF: the low sixteen bits plus the two box flags,
    // which write no key of their own.
    operation.SetOperationFlag(0xFFFF | PrintFlag::kHeaderFooterBox | PrintFlag::kMarginBox);
    operation.SetPrinter(L"Quorvel PostScript");
    operation.SetPaperSize(9);
    operation.SetOrientation(BatchOperationPrint::kLandscape);
    operation.SetZoom(150);
    operation.SetGridlines(true);
    const char* texts[] = {"&L&P", "right", "&A", "", "&N", "foot"};
    const char* margins[] = {"0.5", "0.3", "1", "1.25", "0.2", "0"};
    for (int i = 0; i < 6; ++i) {
        operation.SetText(static_cast<PrintText>(i), std::wstring(texts[i], texts[i] + strlen(texts[i])));
        operation.SetMargin(static_cast<PrintMargin>(i), std::wstring(margins[i], margins[i] + strlen(margins[i])));
    }
    // Keys follow their bits: paper, orientation, zoom, gridlines, then the six texts and six
    // margins. An empty footer is still written because its bit is set, and Printer comes last
    // before the shared keys.
    EXPECT_EQ(SavedBlock(operation),
              "[Operation]\r\n1\r\nOperationFlag:851967\r\nPaperSize:9\r\nOrientation:2\r\nZoom:150\r\n"
              "Gridlines:1\r\nLeftHeader:&L&P\r\nRightHeader:right\r\nCenterHeader:&A\r\nLeftFooter:\r\n"
              "RightFooter:&N\r\nCenterFooter:foot\r\nLeftMargin:0.5\r\nRightMargin:0.3\r\nTopMargin:1\r\n"
              "BottomMargin:1.25\r\nHeaderMargin:0.2\r\nFooterMargin:0\r\nPrinter:Quorvel PostScript\r\n"
              "ApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");

    BatchOperationPrint loaded;
    std::istringstream in(SavedBlock(operation));
    // Load takes only the body, so the header and type-code lines are read off first.
    std::string header, code;
    std::getline(in, header);
    std::getline(in, code);
    loaded.Load(in);
    EXPECT_EQ(SavedBlock(loaded), SavedBlock(operation));
    // The box flags carry no key, so only the stored flag value can bring them back.
    EXPECT_TRUE(loaded.TestFlag(PrintFlag::kHeaderFooterBox));
    EXPECT_TRUE(loaded.TestFlag(PrintFlag::kMarginBox));
}

TEST(PrintOperation, FitModesWriteOneLineAndLoadingRestoresTheMode) {
    BatchOperationPrint operation;
    operation.SetOperationFlag(PrintFlag::kZoomOrFit);
    operation.SetPrinter(L"p");
    operation.SetFitMode(FitMode::PagesTall);
    operation.SetFitToPageTall(true);
    // With fitting chosen, only the key of the fit mode is written, never Zoom.
    EXPECT_NE(SavedBlock(operation).find("OperationFlag:4\r\nFitToPageTall:1\r\nPrinter:p\r\n"), std::string::npos);
    EXPECT_EQ(SavedBlock(operation).find("Zoom:"), std::string::npos);

    BatchOperationPrint loaded;
    LoadBody(loaded, "OperationFlag:4\r\nFitToPageTall:1\r\n[End Operation]\r\n");
    // The mode is set by whichever of FitToPageTall, FitToPageWide or Zoom is read, so loading
    // another body into the same object switches it.
    EXPECT_EQ(loaded.GetFitMode(), FitMode::PagesTall);
    EXPECT_TRUE(loaded.GetFitToPageTall());
    LoadBody(loaded, "FitToPageWide:0\r\n");
    EXPECT_EQ(loaded.GetFitMode(), FitMode::PagesWide);
    EXPECT_FALSE(loaded.GetFitToPageWide());
    LoadBody(loaded, "Zoom:80\r\n");
    EXPECT_EQ(loaded.GetFitMode(), FitMode::Zoom);
    EXPECT_EQ(loaded.GetZoom(), 80);
    // Bits that are not set write no key.
    operation.SetOperationFlag(0);
    EXPECT_NE(SavedBlock(operation).find("OperationFlag:0\r\nPrinter:p\r\nApplyToObject:"), std::string::npos);
}

TEST(PrintOperation, PrinterNamesChooseTheRoute) {
    // The XPS writer name counts only in its exact case, the name on LPT1 takes the PDF-printer
    // route, the export name matches in either case, and any other name prints normally.
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"Microsoft XPS Document Writer"), PrintRoute::XpsFile);
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"microsoft XPS Document Writer"), PrintRoute::Printer);
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"My pdfCreator on LPT1"), PrintRoute::PdfPrinter);
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"**Excel Export PDF"), PrintRoute::FixedFormatPdf);
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"**excel export pdf"), PrintRoute::FixedFormatPdf);
    EXPECT_EQ(BatchOperationPrint::RouteFor(L"Quorvel PostScript"), PrintRoute::Printer);
}

// The page setup, against a scripted spreadsheet application that records
// every call.
class PrintPageSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        excel_.book.Answer(L"Path", TextToVariant(L"Z:\\nowhere"));
        excel_.book.Answer(L"Name", TextToVariant(L"Book1.xlsx"));
        excel_.filledSheet.AnswerObject(L"PageSetup", pageSetup_);
        // Converts inches to points by multiplying by 72, which gives the margin values checked
        // below.
        excel_.application.On(L"InchesToPoints", [](const fake::Call& call, VARIANT* result) {
            *result = MakeDoubleArg(call.Arg(0).Value().dblVal * 72);
            return S_OK;
        });
        // These are the current settings, which the operation reads to decide whether a value
        // needs sending.
        pageSetup_.Answer(L"PaperSize", MakeLongArg(9));
        pageSetup_.Answer(L"Orientation", MakeLongArg(1));
        pageSetup_.Answer(L"Zoom", MakeLongArg(150));
        pageSetup_.Answer(L"PrintGridlines", MakeVariantBoolArg(false));
        for (const wchar_t* member : {L"LeftHeader", L"LeftMargin", L"TopMargin", L"FitToPagesTall", L"FitToPagesWide"})
            pageSetup_.Accept(member);
        operation_.SetPrinter(BatchOperationPrint::kExportPdfPrinter);
        operation_.SetSheetName(L"Data");
    }

    void Run() {
        // Each run opens the workbook afresh through the fake application. The result of Execute
        // goes unchecked, since the tests read the recorded calls instead.
        CVexApplication application(excel_.NewApplicationReference());
        CVexBook* book = application.Open(L"Z:\\nowhere\\Book1.xlsx");
        ASSERT_NE(book, nullptr);
        operation_.Execute(*book);
    }

    fake::Excel excel_;
    // Declared after excel_, because this constructor takes the address of excel_.releases, which
    // must already exist.
    fake::Dispatch pageSetup_{L"pageSetup", &excel_.releases};
    BatchOperationPrint operation_;
};

TEST_F(PrintPageSetupTest, OnlyDifferentValuesAreSentAndMarginsKeepTheirFraction) {
    operation_.SetOperationFlag(PrintFlag::kPaperSize | PrintFlag::kOrientation | PrintFlag::kZoomOrFit |
                                PrintFlag::kGridlines | PrintFlag::kLeftHeader | PrintFlag::kLeftMargin |
                                PrintFlag::kTopMargin);
    operation_.SetPaperSize(9);
    operation_.SetOrientation(BatchOperationPrint::kLandscape);
    operation_.SetZoom(150);
    operation_.SetGridlines(true);
    operation_.SetMargin(PrintMargin::Left, L"0.5");
    operation_.SetMargin(PrintMargin::Top, L"0.3in");
    Run();

    // Paper size and zoom already hold 9 and 150, so no put is made for them.
    EXPECT_FALSE(WasPut(pageSetup_, L"PaperSize")) << "already 9";
    EXPECT_FALSE(WasPut(pageSetup_, L"Zoom")) << "already 150";
    ASSERT_TRUE(WasPut(pageSetup_, L"Orientation"));
    // Landscape is sent as 2 against the current 1.
    EXPECT_EQ(pageSetup_.LastCall(L"Orientation")->Arg(0).Value().intVal, 2);
    ASSERT_TRUE(WasPut(pageSetup_, L"PrintGridlines"));
    EXPECT_EQ(pageSetup_.LastCall(L"PrintGridlines")->Arg(0).Value().boolVal, VARIANT_TRUE);
    // An empty header is sent as it stands: it clears the old one.
    ASSERT_TRUE(WasPut(pageSetup_, L"LeftHeader"));
    EXPECT_EQ(pageSetup_.LastCall(L"LeftHeader")->Arg(0).Text(), L"");
    // Margins go through InchesToPoints as doubles: 0.5 gives 36, and 0.3in, read as 0.3 with its
    // fraction kept, gives 21.6.
    const VARIANT& left = pageSetup_.LastCall(L"LeftMargin")->Arg(0).Value();
    const VARIANT& top = pageSetup_.LastCall(L"TopMargin")->Arg(0).Value();
    EXPECT_EQ(left.vt, VT_R8);
    EXPECT_DOUBLE_EQ(left.dblVal, 36);
    EXPECT_DOUBLE_EQ(top.dblVal, 21.6);
    EXPECT_EQ(excel_.filledSheet.CallCount(L"PageSetup"), 1);
    EXPECT_EQ(excel_.emptySheet.CallCount(L"PageSetup"), 0) << "empty sheets are no targets";
}

TEST_F(PrintPageSetupTest, FittingSwitchesZoomOffAndSendsBothFlags) {
    operation_.SetOperationFlag(PrintFlag::kZoomOrFit);
    operation_.SetFitMode(FitMode::PagesWide);
    operation_.SetFitToPageWide(true);
    Run();
    // Fitting turns zoom off by putting the boolean False, then sends both fit flags: true for the
    // chosen width and false for the height.
    const VARIANT& zoom = pageSetup_.LastCall(L"Zoom")->Arg(0).Value();
    EXPECT_EQ(zoom.vt, VT_BOOL);
    EXPECT_EQ(zoom.boolVal, VARIANT_FALSE);
    EXPECT_EQ(pageSetup_.LastCall(L"FitToPagesWide")->Arg(0).Value().boolVal, VARIANT_TRUE);
    EXPECT_EQ(pageSetup_.LastCall(L"FitToPagesTall")->Arg(0).Value().boolVal, VARIANT_FALSE);
}

// Outputs that fail, stop or never appear: the result is false, the error
// text says why, and the default printer is the one it was.
TEST_F(PrintPageSetupTest, FailedOrMissingOutputsFailAndRestoreTheDefaultPrinter) {
    // The default printer is read first so that each route can be checked to leave it as it was.
    const std::wstring before = GetDefaultPrinterName();
    ASSERT_FALSE(before.empty()) << "the test prefix has a default printer";
    RunContext context;
    // A 300 ms limit keeps the wait for a file that never comes short.
    context.OutputWaitLimitMs = 300;
    operation_.SetRunContext(&context);

    // The export is accepted but no file ever appears.
    Run();
    EXPECT_NE(operation_.GetErrorText().find(L"did not appear within"), std::wstring::npos)
        << operation_.GetErrorText();

    // An ordinary printer that refuses the job.
    excel_.book.Fail(L"PrintOut");
    // With " (copy)" added, the name no longer matches the XPS writer exactly, so the ordinary
    // printer route runs and meets the failing PrintOut.
    operation_.SetPrinter(L"Microsoft XPS Document Writer" + std::wstring(L" (copy)"));
    Run();
    EXPECT_NE(operation_.GetErrorText().find(L"could not print"), std::wstring::npos) << operation_.GetErrorText();
    EXPECT_EQ(GetDefaultPrinterName(), before);

    // The PDF printer route on one sheet, stopped before its output.
    operation_.SetPrinter(L"PDFCreator");
    operation_.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    operation_.SetSheetName(L"Data");
    context.StopRequest = RunContext::kStop;
    Run();
    EXPECT_EQ(GetDefaultPrinterName(), before);
}

TEST(OutputTarget, NamesCutOnlyTheFileNamesExtension) {
    fake::Excel excel;
    excel.book.Answer(L"Path", TextToVariant(L"C:\\data.2009\\"));
    excel.book.Answer(L"Name", TextToVariant(L"archive.2009.xls"));
    excel.filledSheet.Answer(L"Name", TextToVariant(L"Data"));
    CVexApplication application(excel.NewApplicationReference());
    CVexBook* book = application.Open(L"C:\\data.2009\\archive.2009.xls");
    BatchOperationPrint operation;
    OutputTarget target;
    // With no sheet, the output takes the workbook's name and folder, and only the .xls after the
    // last dot of the file name is replaced.
    ASSERT_TRUE(NameOutputTarget(operation, *book, nullptr, L".pdf", target));
    EXPECT_EQ(target.Path, L"C:\\data.2009\\archive.2009.pdf");
    EXPECT_EQ(target.Folder, L"C:\\data.2009\\");
    EXPECT_EQ(target.Stem, L"archive.2009");
    ASSERT_TRUE(NameOutputTarget(operation, *book, book->GetWorksheet(L"Data"), L".xps", target));
    // With a sheet, an underscore and the sheet name are added to the stem.
    EXPECT_EQ(target.Path, L"C:\\data.2009\\archive.2009_Data.xps");
}

TEST(OutputTarget, AnOldTargetIsDeletedUnlessHeldOpenAndWaitsEndByStopOrTimeLimit) {
    const std::wstring folder = testsupport::ScratchDir(L"output-target");
    const std::wstring path = folder + L"\\Book1.pdf";
    BatchOperationPrint operation;
    RunContext context;  // no window: nobody to ask
    context.OutputWaitLimitMs = 200;
    operation.SetRunContext(&context);

    // Share mode 0 holds the file exclusively, so it cannot be deleted while this handle is open.
    // With no window in the context nobody is asked, and the clear fails.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ClearOutputTarget(operation, path));
    EXPECT_NE(operation.GetErrorText().find(L"is opening in another program"), std::wstring::npos);
    CloseHandle(file);
    // Once the handle is closed, the old target is deleted.
    EXPECT_TRUE(ClearOutputTarget(operation, path));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // The file is gone, so the wait runs its 200 ms limit out.
    EXPECT_EQ(WaitForOutputTarget(operation, path), WaitOutcome::TimedOut);
    // A stop that arrives as a message while the wait pumps them.
    context.OutputWaitLimitMs = 60000;
    static RunContext* stopping = nullptr;
    stopping = &context;
    // SetTimer with no window posts WM_TIMER to this thread, so the callback runs only if the wait
    // dispatches messages. The pointer is static because only a lambda with no capture converts to
    // a TIMERPROC.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { stopping->StopRequest = 1; });
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitForOutputTarget(operation, path), WaitOutcome::Stopped);
    // Far below the 60 s limit, which shows it was the stop that ended the wait.
    EXPECT_LT(GetTickCount64() - start, 5000u);
    KillTimer(nullptr, timer);
    operation.SetRunContext(nullptr);
    EXPECT_EQ(WaitForOutputTarget(operation, path), WaitOutcome::Stopped) << "no run context";
}
