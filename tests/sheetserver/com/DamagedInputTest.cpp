// Files that are not what their names say, or are damaged on purpose: each
// fails to open with DISP_E_EXCEPTION and a description, leaves nothing
// open, and the server goes on serving the next call.
#include "LiveServer.h"

#include "automation/ExcelPresence.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipWriter.h"
#include "support/TestPaths.h"

#include <functional>

using namespace livetest;

namespace {

// The fixture's package rebuilt with `edit` applied to each part's name and
// content; an edit that empties the name leaves the part out.
std::string EditedPackage(const std::wstring& fixture,
                          const std::function<void(std::string& name, std::string& content)>& edit) {
    const std::string bytes = ReadFileBytes(testsupport::FixturePath(fixture));
    sheet::zip::ZipArchive archive;
    std::string error;
    EXPECT_TRUE(archive.Open(bytes, error)) << error;
    sheet::zip::ZipWriter writer(0x5A21, 0);
    for (const auto& entry : archive.Entries()) {
        std::string name = entry.name, content;
        EXPECT_TRUE(archive.Extract(entry, content, error)) << error;
        edit(name, content);
        if (!name.empty()) {
            EXPECT_TRUE(writer.AddContent(name, content, error)) << error;
        }
    }
    std::string result;
    EXPECT_TRUE(writer.Finish(result, error)) << error;
    return result;
}

uint32_t Read32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

void Write32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Makes an entry claim a much smaller size than it inflates to, in its
// central and local headers: the shape of a zip bomb.
void UnderstateSize(std::string& package, const std::string& entryName, uint32_t declared) {
    for (size_t at = package.find("PK\x01\x02"); at != std::string::npos; at = package.find("PK\x01\x02", at + 4)) {
        const size_t nameLength = uint8_t(package[at + 28]) | uint8_t(package[at + 29]) << 8;
        if (package.compare(at + 46, nameLength, entryName) != 0) continue;
        Write32(package, at + 24, declared);
        Write32(package, Read32(package, at + 42) + 22, declared);
    }
}

class DamagedInputTest : public LiveServerTest {
protected:
    // Writes the bytes to a file of that name and expects Open to fail with a
    // description, and the server to open a good workbook right after.
    void ExpectOpenFails(const std::wstring& name, const std::string& bytes) {
        SCOPED_TRACE(Utf8(name));
        const std::wstring path = folder_ + L"\\" + name;
        WriteFileBytes(path, bytes);
        const long open = OpenWorkbookCount(App());

        IDispatch* workbooks = App().GetObjectProperty("Workbooks");
        ASSERT_NE(workbooks, nullptr);
        auto result = dispatchtest::Method(workbooks, L"Open", {Variant::Text(path.c_str())});
        workbooks->Release();
        EXPECT_EQ(result.hr, DISP_E_EXCEPTION);
        EXPECT_FALSE(result.description.empty());
        EXPECT_EQ(OpenWorkbookCount(App()), open);

        BookPtr good(App().Open(testsupport::FixturePath(L"lo_simple.xlsx")));
        EXPECT_NE(good, nullptr) << "the server still serves";
    }

    std::wstring folder_ = testsupport::ScratchDir(L"damaged");
};

}  // namespace

TEST_F(DamagedInputTest, BrokenPackagesAreRefused) {
    const std::string whole = ReadFileBytes(testsupport::FixturePath(L"xlsxwriter_simple.xlsx"));
    ExpectOpenFails(L"truncated.xlsx", whole.substr(0, whole.size() / 2));
    ExpectOpenFails(L"empty.xlsx", "");

    ExpectOpenFails(L"invalid xml.xlsx", EditedPackage(L"xlsxwriter_simple.xlsx", [](std::string& name, std::string& content) {
        if (name == "xl/worksheets/sheet1.xml") content = content.substr(0, content.size() / 2) + "<<not xml";
    }));
    ExpectOpenFails(L"no workbook part.xlsx", EditedPackage(L"xlsxwriter_simple.xlsx", [](std::string& name, std::string&) {
        if (name == "xl/workbook.xml") name.clear();
    }));
    ExpectOpenFails(L"no sheet part.xlsx", EditedPackage(L"openpyxl_simple.xlsx", [](std::string& name, std::string&) {
        if (name == "xl/worksheets/sheet2.xml") name.clear();
    }));

    std::string bomb = EditedPackage(L"xlsxwriter_simple.xlsx", [](std::string& name, std::string& content) {
        if (name == "xl/worksheets/sheet1.xml") content += std::string(8 << 20, ' ');
    });
    UnderstateSize(bomb, "xl/worksheets/sheet1.xml", 4096);
    ExpectOpenFails(L"bomb.xlsx", bomb);
}

TEST_F(DamagedInputTest, FilesThatAreNotWhatTheirNamesSay) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919) % 256);
    ExpectOpenFails(L"binary.csv", binary);
    ExpectOpenFails(L"package.txt", ReadFileBytes(testsupport::FixturePath(L"lo_simple.xlsx")));
    ExpectOpenFails(L"text.xlsx", "id,name\r\n1,Alice\r\n");
    ExpectOpenFails(L"package.xls", ReadFileBytes(testsupport::FixturePath(L"lo_simple.xlsx")));
    ExpectOpenFails(L"truncated.xls", ReadFileBytes(testsupport::FixturePath(L"lo_simple.xls")).substr(0, 3000));
    ExpectOpenFails(L"document.pdf", "%PDF-1.4\n");
    EXPECT_EQ(App().Open(folder_ + L"\\missing.xlsx"), nullptr);
}
