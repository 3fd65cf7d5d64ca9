/*
 * Holds one process-wide identity record. ProbeExcel fills it from a running instance before
 * quitting that instance, and the Stored accessors return it unchanged afterwards.
 */
#include "automation/ExcelIdentity.h"

#include "automation/VexApplication.h"

namespace {

struct ExcelIdentity {
    int majorVersion = 0;
    long build = 0;
    std::wstring folder;
};

ExcelIdentity& Stored() {
    static ExcelIdentity identity;
    return identity;
}

}  // namespace

void RunStartupProbe() {
    CVexApplication application;
    ProbeExcel(application);
}

void ProbeExcel(CVexApplication& application) {
    const long build = application.Build();
    const int majorVersion = application.Version();
    std::wstring folder;
    application.Path(folder);
    // The values are stored before Quit, so they remain after the instance ends.
    StoreExcelIdentity(majorVersion, build, folder);
    application.Quit();
}

void StoreExcelIdentity(int majorVersion, long build, const std::wstring& folder) {
    // All three fields are replaced together, so a later call overwrites the whole record.
    Stored() = {majorVersion, build, folder};
}

int StoredExcelVersion() { return Stored().majorVersion; }

long StoredExcelBuild() { return Stored().build; }

const std::wstring& StoredExcelFolder() { return Stored().folder; }
