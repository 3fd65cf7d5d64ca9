// Presence of the spreadsheet application by ProgID, and freeing a file held
// open elsewhere. The real server's registration is checked where it is built.
#include "automation/CloseIfOpenElsewhere.h"
#include "automation/ExcelPresence.h"
#include "support/TestPaths.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

namespace {

// Registered through HKEY_CLASSES_ROOT, where COM looks: Wine's classes root
// does not include the per-user classes of HKCU\Software\Classes.
constexpr wchar_t kDummyProgId[] = L"Quorvel.PresenceProbe";

// IsProgIdRegistered tracks the key under the classes root: absent, then present with a CLSID
// default value, then absent again.
TEST(ExcelPresence, FollowsTheProgIdRegistration) {
    // Clears any key a previous run left behind.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kDummyProgId);
    EXPECT_FALSE(IsProgIdRegistered(kDummyProgId));

    HKEY key = nullptr;
    const std::wstring clsidKey = std::wstring(kDummyProgId) + L"\\CLSID";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, clsidKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t clsid[] = L"{6F1C3A52-9E0B-4C8D-A1B7-2D4E5F607182}";
    // sizeof clsid counts the terminating null, which the size of a REG_SZ value includes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid), sizeof clsid);
    RegCloseKey(key);
    EXPECT_TRUE(IsProgIdRegistered(kDummyProgId));

    RegDeleteTreeW(HKEY_CLASSES_ROOT, kDummyProgId);
    EXPECT_FALSE(IsProgIdRegistered(kDummyProgId));
}

// Each test runs between a CoInitialize and its matching CoUninitialize.
class CloseIfOpenElsewhereTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }

    std::wstring WriteFile(const std::wstring& name) {
        const std::wstring path = testsupport::ScratchDir(L"close-elsewhere") + L"\\" + name;
        // The file is created empty and its handle is closed at once, so it starts free.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
        return path;
    }
};

// A file nobody holds and a path that does not exist both succeed.
TEST_F(CloseIfOpenElsewhereTest, FreeOrMissingFileNeedsNothing) {
    const std::wstring path = WriteFile(L"free.xlsx");
    EXPECT_TRUE(CloseIfOpenElsewhere(path));
    EXPECT_TRUE(CloseIfOpenElsewhere(path + L".missing"));
}

TEST_F(CloseIfOpenElsewhereTest, GivesUpOnALockThatStays) {
    const std::wstring path = WriteFile(L"held.xlsx");
    // Share mode 0 keeps anyone else from opening the file while holder is open, so
    // CloseIfOpenElsewhere fails until the handle is closed and then succeeds.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    EXPECT_FALSE(CloseIfOpenElsewhere(path));

    CloseHandle(holder);
    EXPECT_TRUE(CloseIfOpenElsewhere(path));
}

}  // namespace
