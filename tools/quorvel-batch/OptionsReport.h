// The project options as quorvel-batch prints them: one "Key: value" line
// per field, keyed as in the project file, with the choice the value stands
// for as the options sheet names it.
#pragma once
#include <string>
#include <vector>

class CQuorvelOptions;

std::vector<std::wstring> DescribeOptions(const CQuorvelOptions& options);
