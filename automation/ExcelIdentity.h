// The spreadsheet application's version, build and folder, read once at
// start-up by the probe and kept for the whole process. They are written on
// the user-interface thread before any reader runs, so no lock guards them.
#pragma once
#include <string>

class CVexApplication;

// Starts a temporary instance, stores what ProbeExcel reads, and ends it.
void RunStartupProbe();

// Reads Build, Version and Path of a running instance, stores them, and
// quits it.
void ProbeExcel(CVexApplication& application);

void StoreExcelIdentity(int majorVersion, long build, const std::wstring& folder);
int StoredExcelVersion();  // the major version; 0 before the probe or when unknown
long StoredExcelBuild();
const std::wstring& StoredExcelFolder();
