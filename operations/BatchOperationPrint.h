// Print or export: applies page-setup settings to the target worksheets and
// sends the workbook, or the one chosen worksheet, to an output chosen by the
// printer name: an ordinary print job, an XPS file beside the source, or a
// PDF file beside the source made by the spreadsheet's fixed-format export or
// by a PDF printer (PdfExportRoutes.h). The workbook is not saved: the page
// setup serves this output only.
#pragma once
#include "engine/BatchOperation.h"

#include <cstdint>
#include <string>

class CVexApplication;
class CVexPageSetup;
class CVexSheet;

// Which page-setup settings an operation applies, in the order they are
// applied and written, and the two bits its dialog keeps for itself.
namespace PrintFlag {
inline constexpr std::uint32_t kPaperSize = 0x1;
inline constexpr std::uint32_t kOrientation = 0x2;
inline constexpr std::uint32_t kZoomOrFit = 0x4;
inline constexpr std::uint32_t kGridlines = 0x8;
inline constexpr std::uint32_t kLeftHeader = 0x10;
inline constexpr std::uint32_t kRightHeader = 0x20;
inline constexpr std::uint32_t kCenterHeader = 0x40;
inline constexpr std::uint32_t kLeftFooter = 0x80;
inline constexpr std::uint32_t kRightFooter = 0x100;
inline constexpr std::uint32_t kCenterFooter = 0x200;
inline constexpr std::uint32_t kLeftMargin = 0x400;
inline constexpr std::uint32_t kRightMargin = 0x800;
inline constexpr std::uint32_t kTopMargin = 0x1000;
inline constexpr std::uint32_t kBottomMargin = 0x2000;
inline constexpr std::uint32_t kHeaderMargin = 0x4000;
inline constexpr std::uint32_t kFooterMargin = 0x8000;
inline constexpr std::uint32_t kHeaderFooterBox = 0x40000;  // dialog only
inline constexpr std::uint32_t kMarginBox = 0x80000;        // dialog only
}  // namespace PrintFlag

// The header and footer texts and the margins, indexed alike.
enum class PrintText { LeftHeader, RightHeader, CenterHeader, LeftFooter, RightFooter, CenterFooter, Count };
enum class PrintMargin { Left, Right, Top, Bottom, Header, Footer, Count };

enum class FitMode { Zoom = 0, PagesTall = 1, PagesWide = 2 };

// Where a printer name sends the output.
enum class PrintRoute { Printer, XpsFile, PdfPrinter, FixedFormatPdf };

class BatchOperationPrint : public BatchOperation {
public:
    static constexpr wchar_t kXpsPrinter[] = L"Microsoft XPS Document Writer";
    static constexpr wchar_t kExportPdfPrinter[] = L"**Excel Export PDF";

    // PaperSize and Orientation in the spreadsheet's own codes.
    static constexpr int kPaperLetter = 1;
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    // The printer starts as the system's default printer.
    BatchOperationPrint();

    int GetTypeCode() const override { return OperationType::kPrint; }
    const wchar_t* GetTypeName() const override { return L"Print"; }

    // Applies the page setup, then makes the output. False when there is no
    // workbook, the output failed, or a stop was requested; the default
    // printer is the one it was before, on every path.
    bool Execute(CVexBook& workbook) override;

    static PrintRoute RouteFor(const std::wstring& printer);

    std::uint32_t GetOperationFlag() const { return operationFlag_; }
    void SetOperationFlag(std::uint32_t flag) { operationFlag_ = flag; }
    bool TestFlag(std::uint32_t bit) const { return (operationFlag_ & bit) != 0; }
    void SetFlag(std::uint32_t bit, bool on) { operationFlag_ = on ? operationFlag_ | bit : operationFlag_ & ~bit; }

    const std::wstring& GetPrinter() const { return printer_; }
    void SetPrinter(std::wstring printer) { printer_ = std::move(printer); }
    FitMode GetFitMode() const { return fitMode_; }
    void SetFitMode(FitMode mode) { fitMode_ = mode; }
    int GetPaperSize() const { return paperSize_; }
    void SetPaperSize(int code) { paperSize_ = code; }
    int GetOrientation() const { return orientation_; }
    void SetOrientation(int orientation) { orientation_ = orientation; }
    int GetZoom() const { return zoom_; }
    void SetZoom(int percent) { zoom_ = percent; }
    bool GetGridlines() const { return gridlines_; }
    void SetGridlines(bool print) { gridlines_ = print; }
    bool GetFitToPageTall() const { return fitToPageTall_; }
    void SetFitToPageTall(bool fit) { fitToPageTall_ = fit; }
    bool GetFitToPageWide() const { return fitToPageWide_; }
    void SetFitToPageWide(bool fit) { fitToPageWide_ = fit; }

    const std::wstring& GetText(PrintText which) const { return texts_[static_cast<int>(which)]; }
    void SetText(PrintText which, std::wstring text) { texts_[static_cast<int>(which)] = std::move(text); }
    // Inches as decimal text, kept as typed.
    const std::wstring& GetMargin(PrintMargin which) const { return margins_[static_cast<int>(which)]; }
    void SetMargin(PrintMargin which, std::wstring inches) { margins_[static_cast<int>(which)] = std::move(inches); }

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    void ApplyPageSetup(CVexPageSetup& pageSetup, CVexApplication* application) const;
    bool Output(CVexBook& workbook, CVexSheet* sheet, PrintRoute route);

    std::uint32_t operationFlag_ = 0;
    std::wstring printer_;
    FitMode fitMode_ = FitMode::Zoom;
    int paperSize_ = kPaperLetter;
    int orientation_ = kPortrait;
    int zoom_ = 100;
    bool gridlines_ = false;
    std::wstring texts_[static_cast<int>(PrintText::Count)];
    std::wstring margins_[static_cast<int>(PrintMargin::Count)];
    bool fitToPageTall_ = false;
    bool fitToPageWide_ = false;
};
