// A workbook as a single-file web archive: a MIME multipart/related message
// with one HTML page per worksheet, the first page being the one shown.
#pragma once

#include <string>

#include "model/Workbook.h"

namespace sheet::text {

// Each page links to all the pages, so that every sheet can be reached from
// the first. Fails for a workbook without worksheets.
bool WebArchive(const Workbook& workbook, std::string& bytes, std::wstring& error);

}  // namespace sheet::text
