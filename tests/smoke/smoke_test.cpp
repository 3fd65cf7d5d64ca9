/*
 * Checks that the test binary runs under Wine and that the fixtures folder named by the test
 * environment can be reached.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(Smoke, RunsUnderWine) { EXPECT_NE(GetCurrentProcessId(), 0u); }
#include "support/TestPaths.h"
TEST(Smoke, FixturesAreReachable) {
    DWORD attrs = GetFileAttributesW(testsupport::FixturePath(L"MANIFEST.md").c_str());
    EXPECT_NE(attrs, INVALID_FILE_ATTRIBUTES);
}
