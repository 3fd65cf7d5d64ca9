// The shared string table: the texts that cells of type "s" refer to by
// position. Rich text is read as its plain text (the runs joined); phonetic
// guides are left out, as the cell shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/XmlReader.h"

namespace sheet::xlsx {

bool ReadSharedStrings(std::string_view partName, std::string_view xml, std::vector<std::wstring>& strings,
                       std::string& error);

// At an <si> or <is> element: reads its plain text through its end tag.
bool ReadStringItem(xml::XmlReader& reader, std::wstring& text);

}  // namespace sheet::xlsx
