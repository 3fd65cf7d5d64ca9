// The PDF printer as the print operation drives it: the product's control
// class against the substitute PDF printer program, started by COM. Jobs
// wait while the printer is stopped and are saved under the auto-save
// folder and name once it is released.
#include "operations/PdfPrinterControl.h"
#include "support/TestPaths.h"

#include <windows.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder of the PDF printer's port, where its driver leaves the jobs.
fs::path JobFolder() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(L"PDFCreator"), &printer, nullptr)) return {};
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    fs::path folder;
    if (needed && GetPrinterW(printer, 2, buffer.data(), needed, &needed))
        folder = fs::path(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPortName).parent_path();
    ClosePrinter(printer);
    return folder;
}

void WriteJob(const fs::path& path, const char* content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

}  // namespace

TEST_F(PdfPrinterTest, HeldJobsAreSavedUnderTheAutosaveNameWhenReleased) {
    const fs::path jobs = JobFolder();
    ASSERT_FALSE(jobs.empty()) << "the test prefix has a PDF printer";
    for (const auto& old : fs::directory_iterator(jobs))
        if (old.path().filename().wstring().starts_with(L"job-")) fs::remove(old.path());
    const std::wstring target = testsupport::ScratchDir(L"pdf-printer");

    CPdfPrinterControl printer;
    ASSERT_TRUE(printer.IsValid()) << std::hex << printer.CreationError();
    EXPECT_TRUE(printer.Start(L"/NoProcessingAtStartUp"));
    EXPECT_TRUE(printer.Visible(true));
    EXPECT_TRUE(printer.WindowState(1));
    EXPECT_TRUE(printer.PrinterStop(true));
    WriteJob(jobs / L"job-1-1.pdf", "%PDF-first");

    // Without auto-saving nobody could be asked for a name: the job stays.
    EXPECT_TRUE(printer.PrinterStop(false));
    EXPECT_TRUE(fs::exists(jobs / L"job-1-1.pdf"));

    EXPECT_TRUE(printer.PrinterStop(true));
    EXPECT_TRUE(printer.Option(L"UseAutosave", 1));
    EXPECT_TRUE(printer.Option(L"UseAutosaveDirectory", 1));
    EXPECT_TRUE(printer.Option(L"AutosaveDirectory", target + L"\\"));
    EXPECT_TRUE(printer.Option(L"AutosaveFilename", L"Book1_Data"));
    EXPECT_TRUE(printer.Option(L"AutosaveFormat", 0));
    EXPECT_FALSE(printer.Option(L"", 1)) << "an option needs a name";
    WriteJob(jobs / L"job-1-2.pdf", "%PDF-second");
    EXPECT_FALSE(fs::exists(fs::path(target) / L"Book1_Data.pdf")) << "held while stopped";

    EXPECT_TRUE(printer.PrinterStop(false));
    EXPECT_EQ(Read(fs::path(target) / L"Book1_Data.pdf"), "%PDF-first");
    EXPECT_EQ(Read(fs::path(target) / L"Book1_Data_2.pdf"), "%PDF-second");
    EXPECT_FALSE(fs::exists(jobs / L"job-1-1.pdf"));
    EXPECT_FALSE(fs::exists(jobs / L"job-1-2.pdf"));
}
