// The identity an instance reports as the product reads it at start-up, and
// the file version of the program file behind its Path, on both sides of the
// "build 6425, fourth part 1000" rule. It changes the identity in the
// registry, which every instance started meanwhile reads, so it runs alone.
#include "LiveServer.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "sheetserver/com/ServerIds.h"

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

