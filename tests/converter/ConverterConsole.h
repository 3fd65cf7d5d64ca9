// The shared frame of the converter tools' command-line front ends, which
// let tests read what the tools write with programs not written for this
// project.
#pragma once
#include "converter/ConverterFile.h"

#include <functional>
#include <string>
#include <vector>

class CVexApplication;

// Runs the work on each argument with one spreadsheet application and reports
// each on a line of standard output: "Completed TARGET" or "Fail ERROR". Gives
// the number of failures, or 255 when the application cannot be started.
int RunEachArgument(const std::vector<std::wstring>& arguments,
                    const std::function<ConverterResult(CVexApplication&, const std::wstring&)>& work);
