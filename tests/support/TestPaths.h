// Paths that tests need: the shared fixtures and a scratch folder, as Windows
// paths (Wine maps the Unix root to drive Z:).
#pragma once
#include <string>

namespace testsupport {

// Z:\...\fixtures\<name>, from QUORVEL_FIXTURES_DIR set by CTest.
std::wstring FixturePath(const std::wstring& name);

// A fresh, empty folder for this test (removed and recreated on each call
// with the same name), below the build folder's temporary test area.
std::wstring ScratchDir(const std::wstring& name);

// Copies a fixture into a folder and returns the copy's path.
std::wstring CopyFixture(const std::wstring& name, const std::wstring& folder);

// Converts a Unix path to the Windows path Wine gives it (Z:\...).
std::wstring WindowsPathFromUnix(const std::string& unixPath);

}  // namespace testsupport
