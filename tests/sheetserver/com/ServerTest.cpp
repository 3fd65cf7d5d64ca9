// The server as its clients meet it: found through the ProgID, started by
// COM in a process of its own, called across the process boundary, and gone
// once released. Activations run one after another: two at once would start
// two servers.
#include "DispatchCalls.h"
#include "sheetserver/com/ServerIds.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

using dispatchtest::Get;
using dispatchtest::Method;
using dispatchtest::Put;
using dispatchtest::Variant;

namespace {

// Generous: a server that has been released ends within milliseconds.
constexpr DWORD kExitWaitMs = 30'000;

std::wstring ServerPath() {
    // Read on every call. An unset or empty variable throws, which fails the calling test instead
    // of launching an empty path.
    const char* path = std::getenv("QUORVEL_SHEETSERVER");
    if (!path || !*path) throw std::runtime_error("QUORVEL_SHEETSERVER is not set (run the test through ctest)");
    return testsupport::WindowsPathFromUnix(path);
}

// Keeps everything before the last backslash: "C:\bin\server.exe" gives "C:\bin". With no
// backslash, npos makes substr return the whole path.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// Runs the server program with a switch and returns its exit code.
DWORD RunServer(const std::wstring& switchText) {
    // The quotes keep a path with spaces as one argument, for example "\"C:\x y\s.exe\"
    // /RegServer".
    std::wstring commandLine = L"\"" + ServerPath() + L"\" " + switchText;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command-line buffer, so it gets the string's writable
    // data() rather than c_str().
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return ~0u;
    // ~0u stands for both a failed launch and a server still running after kExitWaitMs, so tests
    // comparing against 0u fail in either case.
    DWORD code = ~0u;
    if (WaitForSingleObject(process.hProcess, kExitWaitMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

bool ExcelIsInstalled() {
    CLSID clsid;
    // Succeeds whenever the ProgID resolves to any CLSID, not necessarily the server's.
    return SUCCEEDED(CLSIDFromProgID(sheetserver::kProgId, &clsid));
}

IDispatch* StartServer() {
    CLSID clsid;
    IDispatch* application = nullptr;
    if (FAILED(CLSIDFromProgID(sheetserver::kProgId, &clsid))) return nullptr;
    // The HRESULT is ignored; on failure application stays nullptr, which the tests assert
    // against.
    CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&application));
    return application;
}

// The server's process, found through the window its Hwnd names.
HANDLE ProcessOf(IDispatch* application) {
    auto hwnd = Get(application, L"Hwnd");
    // Only a VT_I4 handle is accepted. Any other type, including a failed Get, yields no process.
    if (hwnd.value.Type() != VT_I4) return nullptr;
    DWORD processId = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<INT_PTR>(V_I4(&hwnd.value.Raw()))), &processId);
    // SYNCHRONIZE is what lets Ends wait on the handle. A window whose owner cannot be found gives
    // processId 0 and no handle.
    return processId ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId) : nullptr;
}

bool Ends(HANDLE process) { return WaitForSingleObject(process, kExitWaitMs) == WAIT_OBJECT_0; }

bool KeyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

class ServerTest : public ::testing::Test {
protected:
    // Each test gets its own apartment-threaded COM initialization; a failure here skips the test
    // body.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

// Leaves the server registered whatever a test did to the registration.
struct RegisteredAfterwards {
    // Runs even when an ASSERT leaves the test early, because locals are destroyed on that return;
    // later tests therefore find the server registered.
    ~RegisteredAfterwards() { RunServer(L"/RegServer"); }
};

// Sets the identity an instance reads at start, and removes it afterwards.
struct PresentedIdentity {
    PresentedIdentity(const wchar_t* version, DWORD build, const wchar_t* path) {
        // The instance reads these values when it starts, so the object must exist before
        // StartServer. The lengths count the terminating null: "12.0" is 5 characters, 10 bytes.
        RegCreateKeyExW(HKEY_CURRENT_USER, sheetserver::kIdentityKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr);
        RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
        RegSetValueExW(key, L"Build", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&build), sizeof build);
        RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                       static_cast<DWORD>((wcslen(path) + 1) * sizeof(wchar_t)));
    }
    // Deleting the whole key afterwards means later tests see the default identity again.
    ~PresentedIdentity() {
        RegCloseKey(key);
        RegDeleteTreeW(HKEY_CURRENT_USER, sheetserver::kIdentityKey);
    }
    HKEY key = nullptr;
};

}  // namespace

TEST_F(ServerTest, PresenceFollowsRegistration) {
    RegisteredAfterwards guard;
    ASSERT_EQ(RunServer(L"/RegServer"), 0u);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(sheetserver::kProgId, &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, sheetserver::kServerClsid));

    ASSERT_EQ(RunServer(L"/UnregServer"), 0u);
    // Once unregistered, the ProgID no longer resolves, and CLSIDFromProgID reports
    // CO_E_CLASSSTRING.
    EXPECT_EQ(CLSIDFromProgID(sheetserver::kProgId, &clsid), CO_E_CLASSSTRING);
    // Together with "-regserver" below, this shows that switches are accepted with a dash or a
    // slash and in any case.
    EXPECT_EQ(RunServer(L"-UNREGSERVER"), 0u) << "removing what is not there is no failure";

    ASSERT_EQ(RunServer(L"-regserver"), 0u);
    EXPECT_TRUE(ExcelIsInstalled());

    // A ProgID that another program has taken over since is left to it.
    const std::wstring progIdKey = std::wstring(L"Software\\Classes\\") + sheetserver::kProgId;
    // sizeof includes the terminating null, which is the byte count RegSetKeyValueW is given.
    const wchar_t other[] = L"{00000000-0000-0000-0000-0000000000A1}";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (progIdKey + L"\\CLSID").c_str(), nullptr, REG_SZ, other,
                              sizeof other),
              ERROR_SUCCESS);
    ASSERT_EQ(RunServer(L"/UnregServer"), 0u);
    // The ProgID key now names the other CLSID and survives unregistering, while the server's own
    // CLSID entry is removed.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, progIdKey + L"\\CLSID"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + sheetserver::kServerClsidText));
}

TEST_F(ServerTest, AnswersAcrossProcessesWithTheTagsClientsRead) {
    IDispatch* application = StartServer();
    ASSERT_NE(application, nullptr);

    auto version = Get(application, L"Version");
    EXPECT_EQ(version.value.Type(), VT_BSTR);
    EXPECT_EQ(version.value.AsText(), L"14.0");
    auto build = Get(application, L"Build");
    EXPECT_EQ(build.value.Type(), VT_I4);
    EXPECT_GT(V_I4(&build.value.Raw()), 0);
    auto path = Get(application, L"path");
    ASSERT_EQ(path.value.Type(), VT_BSTR);
    // The folder of the program-file stub built beside the server.
    const std::wstring stubFolder = FolderOf(ServerPath()) + L"\\program-14.0.6425.1000";
    // TRUE makes the ordinal comparison ignore case, since only the folder, not its spelling, is
    // being checked.
    EXPECT_EQ(CompareStringOrdinal(path.value.AsText().c_str(), -1, stubFolder.c_str(), -1, TRUE), CSTR_EQUAL)
        << "Path: " << testing::PrintToString(path.value.AsText());

    auto visible = Get(application, L"Visible");
    EXPECT_EQ(visible.value.Type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(&visible.value.Raw()), VARIANT_FALSE) << "started for automation, it stays hidden";
    // Setting false and then true shows that each value round-trips, whatever the starting value
    // was.
    for (bool setting : {false, true}) {
        ASSERT_EQ(Put(application, L"DisplayAlerts", Variant::Bool(setting)).hr, S_OK);
        auto alerts = Get(application, L"DisplayAlerts");
        EXPECT_EQ(alerts.value.Type(), VT_BOOL);
        EXPECT_EQ(V_BOOL(&alerts.value.Raw()) != VARIANT_FALSE, setting);
    }

    auto workbooks = Get(application, L"Workbooks");
    ASSERT_EQ(workbooks.value.Type(), VT_DISPATCH);
    auto count = Get(V_DISPATCH(&workbooks.value.Raw()), L"Count");
    EXPECT_EQ(count.value.Type(), VT_I4);
    EXPECT_EQ(V_I4(&count.value.Raw()), 0);
    // Comparing the raw pointers checks that two reads of Workbooks return the same object.
    EXPECT_EQ(V_DISPATCH(&Get(application, L"Workbooks").value.Raw()), V_DISPATCH(&workbooks.value.Raw()))
        << "one collection object, so the client sees one identity";

    EXPECT_EQ(Get(application, L"NoSuchMember").hr, DISP_E_UNKNOWNNAME);
    auto mismatch = Put(application, L"DisplayAlerts", Variant::Text(L"perhaps"));
    EXPECT_EQ(mismatch.hr, DISP_E_TYPEMISMATCH);
    // argError 0 names the first, and only, argument as the mismatched one.
    EXPECT_EQ(mismatch.argError, 0u);
    // A property read given an extra argument is refused by count rather than by the extra
    // argument's type.
    EXPECT_EQ(Get(application, L"Version", {Variant::Long(1)}).hr, DISP_E_BADPARAMCOUNT);

    // The process is found while the application is still alive; after Release its Hwnd can no
    // longer be read.
    HANDLE process = ProcessOf(application);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(Method(application, L"Quit").hr, S_OK);
    // The collection reference is dropped before the application's Release, because a held
    // collection keeps the instance alive, and Ends would otherwise wait out its timeout.
    workbooks.value = Variant();
    application->Release();
    EXPECT_TRUE(Ends(process));
    CloseHandle(process);
}

// Activations may share a process, never an instance: each has its own
// workbooks and its own Quit.
TEST_F(ServerTest, EachActivationHasAnInstanceOfItsOwnThatEndsWithItsLastReference) {
    IDispatch* first = StartServer();
    ASSERT_NE(first, nullptr);
    IDispatch* second = StartServer();
    ASSERT_NE(second, nullptr);
    HANDLE firstProcess = ProcessOf(first);
    HANDLE secondProcess = ProcessOf(second);
    ASSERT_NE(firstProcess, nullptr);
    ASSERT_NE(secondProcess, nullptr);

    auto firstBooks = Get(first, L"Workbooks");
    auto secondBooks = Get(second, L"Workbooks");
    ASSERT_EQ(Method(V_DISPATCH(&firstBooks.value.Raw()), L"Add").hr, S_OK);
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&firstBooks.value.Raw()), L"Count").value.Raw()), 1);
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&secondBooks.value.Raw()), L"Count").value.Raw()), 0);
    ASSERT_EQ(Method(V_DISPATCH(&secondBooks.value.Raw()), L"Add").hr, S_OK);
    EXPECT_EQ(Method(first, L"Quit").hr, S_OK);
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&firstBooks.value.Raw()), L"Count").value.Raw()), 0);
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&secondBooks.value.Raw()), L"Count").value.Raw()), 1);

    // A collection held on its own keeps the instance alive; released without
    // Quit, an instance ends too.
    first->Release();
    second->Release();
    firstBooks.value = Variant();
    // A zero wait only polls: the second server must still be running while secondBooks is held.
    EXPECT_EQ(WaitForSingleObject(secondProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    secondBooks.value = Variant();
    EXPECT_TRUE(Ends(firstProcess));
    EXPECT_TRUE(Ends(secondProcess));
    CloseHandle(firstProcess);
    CloseHandle(secondProcess);
}

TEST_F(ServerTest, PresentsTheIdentityTheRegistryGives) {
    // These values differ from the ones the earlier test expects without a registry identity, so a
    // match here shows they came from the registry.
    PresentedIdentity identity(L"12.0", 4518, L"C:\\Program Files\\Office12");
    IDispatch* application = StartServer();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(Get(application, L"Version").value.AsText(), L"12.0");
    EXPECT_EQ(V_I4(&Get(application, L"Build").value.Raw()), 4518);
    EXPECT_EQ(Get(application, L"Path").value.AsText(), L"C:\\Program Files\\Office12");
    HANDLE process = ProcessOf(application);
    Method(application, L"Quit");
    application->Release();
    // The Quit result is not checked, and without a process handle the exit check is skipped
    // instead of failing.
    if (process) {
        EXPECT_TRUE(Ends(process));
        CloseHandle(process);
    }
}
