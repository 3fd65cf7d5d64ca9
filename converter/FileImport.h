// Imports one file into a workbook through a running spreadsheet
// application: text files (.txt, .prn delimited or fixed width as chosen,
// .csv as the spreadsheet splits it) are opened with OpenText, anything
// else as a workbook, and the result is saved in the chosen workbook format.
#pragma once
#include "automation/ObjectModelCodes.h"
#include "converter/ConverterFile.h"
#include "converter/ImportFormats.h"

#include <string>

class CVexApplication;

enum class TextLayout { Delimited, FixedWidth };

struct ImportSettings {
    std::wstring SaveFolder;  // empty: beside each source
    ImportFormat Format;
    SaveConflict Conflict = SaveConflict::Rename;
    TextLayout Layout = TextLayout::Delimited;
    std::wstring Widths;  // the fixed-width layout as typed ("3;-2;5;1")
    bool Tab = true;
    bool Semicolon = false;
    bool Comma = false;
    bool Space = true;
    xl::TextQualifier Qualifier = xl::kTextQualifierDoubleQuote;
};

// The result's FileListText is the saved file. A save folder that does not
// exist, a source that cannot be opened, a fixed-width layout without
// widths, a target that ResolveTarget refuses and a failed save are
// failures, each with a line in the result's ErrorText.
ConverterResult ImportFile(CVexApplication& application, const std::wstring& source, const ImportSettings& settings);
