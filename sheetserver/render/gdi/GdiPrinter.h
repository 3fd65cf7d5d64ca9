// The GDI back end: pages of a layout drawn on a printer's device context
// through the spooler, as one print job.
#pragma once

#include <string>
#include <vector>

#include "render/Drawing.h"
#include "render/FontSet.h"

namespace sheet::render {

// Prints on the named printer; outputFile, when not empty, receives the
// job instead of the printer's port. False, with the reason, on failure.
bool PrintPagesWithGdi(const std::wstring& printer, const std::wstring& documentName,
                       const std::wstring& outputFile, const std::vector<PageDrawing>& pages, const FontSet& fonts,
                       std::wstring& error);

}  // namespace sheet::render
