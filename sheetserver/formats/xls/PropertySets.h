// The document properties of a legacy workbook: the summary information
// and document summary information property-set streams of its compound
// file (title, subject, author, keywords, comments; category, manager,
// company, ...), by the names the automation interface uses.
#pragma once

#include "formats/xls/CompoundFile.h"
#include "model/Workbook.h"

#include <string>
#include <vector>

namespace sheet::xls {

// Adds the text properties of the file's property sets to `properties`.
// A property set that is missing or damaged adds nothing: the workbook
// itself is still read.
void ReadPropertySets(const CompoundFile& file, DocumentProperties& properties);

struct PropertySetStream {
    std::wstring name;
    std::string content;
};

// The property-set streams that hold the text properties the two sets
// define; none when the workbook has none of them. Texts are written in
// the Western code page when they all fit it, else in UTF-16.
std::vector<PropertySetStream> WritePropertySets(const DocumentProperties& properties);

}  // namespace sheet::xls
