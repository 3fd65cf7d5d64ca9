// The FileFormat codes SaveAs accepts, what each writes, and which file
// names go with it. Codes for formats the server cannot write (the XML
// spreadsheet, formatted text, ...) are refused rather than written in some
// other format.
#pragma once

#include "formats/text/TextFormat.h"
#include "model/Workbook.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheetserver {

struct SaveFormat {
    int32_t code = 51;
    sheet::FileKind kind = sheet::FileKind::Xlsx;
    std::optional<sheet::text::TextFormat> text;  // set for the text-based formats
};

// Throws CallFailure, naming the format, for a code that cannot be written.
SaveFormat SaveFormatFromCode(int32_t code);

// The format a file name asks for when SaveAs is given no FileFormat;
// nullopt when its extension names none that can be written.
std::optional<SaveFormat> SaveFormatForExtension(std::wstring_view path);

// The format a plain Save writes a workbook of this kind in.
SaveFormat SaveFormatForKind(sheet::FileKind kind);

// The name to write: `path` with the format's extension added when it has
// none. Throws CallFailure when the path's extension belongs to another
// format, so that no file ever carries an extension that misnames its
// content.
std::wstring TargetPathFor(const std::wstring& path, const SaveFormat& format);

}  // namespace sheetserver
