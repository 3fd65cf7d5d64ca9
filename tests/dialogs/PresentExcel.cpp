/*
 * Stores a spreadsheet identity of the given major version whose program folder sits beside the
 * substitute server file, named program- followed by the given file version.
 */
#include "PresentExcel.h"

#include "automation/ExcelIdentity.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

void PresentExcel(int majorVersion, const std::wstring& programVersion) {
    const char* server = std::getenv("QUORVEL_SHEETSERVER");
    ASSERT_TRUE(server && *server) << "run the test through ctest";
    std::wstring folder = testsupport::WindowsPathFromUnix(server);
    // Cutting at the last backslash keeps the server's folder: a server at C:\t\server.exe gives
    // C:\t\program-14.0.6425.1000.
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\program-" + programVersion;
    StoreExcelIdentity(majorVersion, 6425, folder);
}
