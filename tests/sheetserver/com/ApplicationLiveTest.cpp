// The application-level members as the product reads them: the identity it
// reports (and the program file version behind Path), address conversion,
// measures and the font list.
#include "LiveServer.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "sheetserver/com/ServerIds.h"

#include <windows.h>

#include <algorithm>

using namespace livetest;

namespace {

// An identity in the registry for the instances started while it lives.
class PresentedIdentity {
public:
    PresentedIdentity(const wchar_t* version, const std::wstring& path) {
        RegCreateKeyExW(HKEY_CURRENT_USER, sheetserver::kIdentityKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                        nullptr);
        RegSetValueExW(key_, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
        RegSetValueExW(key_, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    ~PresentedIdentity() {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, sheetserver::kIdentityKey);
    }

private:
    HKEY key_ = nullptr;
};

struct FileVersion {
    int major = 0, minor = 0, build = 0, revision = 0;
    bool operator==(const FileVersion&) const = default;
};

// What the product reads: the folder the instance reports, then the file
// version of the program file in it.
FileVersion ProgramFileVersionOf(CVexApplication& application) {
    std::wstring folder;
    EXPECT_TRUE(application.Path(folder));
    StoreExcelIdentity(application.Version(), application.Build(), folder);
    FileVersion version;
    EXPECT_TRUE(GetExcelFileVersion(version.major, version.minor, version.build, version.revision))
        << Utf8(folder);
    return version;
}

class ApplicationLiveTest : public LiveServerTest {};

}  // namespace

TEST_F(ApplicationLiveTest, IdentityAndProgramFileVersionOnBothSidesOfTheBuildRule) {
    EXPECT_EQ(App().Version(), 14) << "\"14.0\" reads as 14";
    EXPECT_EQ(App().Build(), 6425);
    EXPECT_EQ(ProgramFileVersionOf(App()), (FileVersion{14, 0, 6425, 1000}));

    PresentedIdentity older(L"12.0", ProgramStubFolder(L"14.0.6425.999"));
    CVexApplication other;
    ASSERT_TRUE(other.IsValid());
    EXPECT_EQ(other.Version(), 12);
    EXPECT_EQ(ProgramFileVersionOf(other), (FileVersion{14, 0, 6425, 999}));
    other.Quit();
}

TEST_F(ApplicationLiveTest, RangesByIndexComeThroughConvertFormula) {
    EXPECT_EQ(App().ConvertFormula(L"R2C2:R5C4", -4150, 1, 1), L"$B$2:$D$5");
    EXPECT_EQ(App().ConvertFormula(L"=SUM(R1C1:R3C1)*R[1]C[1]", -4150, 1, 4), L"=SUM(A1:A3)*B2")
        << "relative to A1 when no cell is given";
    EXPECT_EQ(App().ConvertFormula(L"R2C2", 1, -4150, 1), L"") << "only R1C1 to A1 is converted";

    BookPtr book(App().Add());
    ASSERT_NE(book, nullptr);
    CVexSheet* sheet = book->GetWorksheet(1);
    ASSERT_NE(sheet, nullptr);
    CVexRange* range = sheet->GetRangeByIndex(2, 2, 5, 4);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(GetProperty(*range, "Address").AsText(), L"$B$2:$D$5");
    EXPECT_EQ(range->Count(), 12);
    EXPECT_EQ(range->Rows()->Count(), 4);
    EXPECT_EQ(range->Columns()->Count(), 3);
    EXPECT_EQ(sheet->GetRangeByIndex(0, 1, 1, 1), nullptr) << "row 0 names no cell";
    EXPECT_EQ(sheet->Range(L"B2:"), nullptr);
    EXPECT_EQ(sheet->Range(L"Sheet1!A1"), nullptr);
    EXPECT_NE(sheet->Range(L"A:A"), nullptr);
    EXPECT_NE(sheet->Range(L"1:3"), nullptr);
}

TEST_F(ApplicationLiveTest, InchesToPointsAndFontNames) {
    EXPECT_EQ(App().InchesToPoints(0.5), 36);
    EXPECT_EQ(App().InchesToPoints(1.3), 93) << "93.6 points, the fraction dropped";

    std::vector<std::wstring> names;
    ASSERT_TRUE(App().GetFontNames(names));
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    }));
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::wstring& n) { return n.starts_with(L"@"); }));
    EXPECT_NE(std::find(names.begin(), names.end(), L"Tahoma"), names.end()) << "Wine's own fonts are installed";
}
