// The identity an instance reports as the product reads it at start-up, and
// the file version of the program file behind its Path, on both sides of the
// "build 6425, fourth part 1000" rule; and the memory ceiling, the server's
// one setting. It changes them in the registry, which every instance
// started meanwhile reads, so it runs alone.
#include "LiveServer.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "sheetserver/com/ServerIds.h"
#include "support/TestPaths.h"

#include <windows.h>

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

class IdentityLiveTest : public LiveServerTest {};

// A memory ceiling in the registry for the instances started while it lives.
class MemoryCeilingSetting {
public:
    explicit MemoryCeilingSetting(DWORD megabytes) {
        RegCreateKeyExW(HKEY_CURRENT_USER, sheetserver::kIdentityKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                        nullptr);
        RegSetValueExW(key_, sheetserver::kMemoryCeilingValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&megabytes),
                       sizeof megabytes);
    }
    ~MemoryCeilingSetting() {
        RegDeleteValueW(key_, sheetserver::kMemoryCeilingValue);
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
};

// What Workbooks.Open of the application answers.
dispatchtest::CallResult OpenIn(CVexApplication& application, const std::wstring& path) {
    IDispatch* workbooks = application.GetObjectProperty("Workbooks");
    auto result = dispatchtest::Method(workbooks, L"Open", {Variant::Text(path.c_str())});
    workbooks->Release();
    return result;
}

}  // namespace

TEST_F(IdentityLiveTest, IdentityAndProgramFileVersionOnBothSidesOfTheBuildRule) {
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


TEST_F(IdentityLiveTest, AFileWhoseModelPassesTheMemoryCeilingIsRefusedWithNotEnoughMemory) {
    // 120,000 cells: a few hundred kilobytes on disk, several megabytes as a model.
    std::string rows;
    for (int r = 0; r < 30000; ++r) rows += "a,b,c,d\r\n";
    const std::wstring path = testsupport::ScratchDir(L"memory-ceiling") + L"\\cells.csv";
    WriteFileBytes(path, rows);
    {
        MemoryCeilingSetting small(8);
        CVexApplication limited;
        ASSERT_TRUE(limited.IsValid());
        auto refused = OpenIn(limited, path);
        EXPECT_EQ(refused.hr, DISP_E_EXCEPTION);
        EXPECT_NE(Utf8(refused.description).find("not enough memory"), std::string::npos) << Utf8(refused.description);
        limited.Quit();
    }
    CVexApplication unlimited;
    ASSERT_TRUE(unlimited.IsValid());
    BookPtr book(unlimited.Open(path));
    EXPECT_NE(book, nullptr) << "the default ceiling holds it";
    book.reset();
    unlimited.Quit();
}
