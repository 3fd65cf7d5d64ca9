// The shared string table: the texts that cells of type "s" refer to by
// position. Rich text is read as its plain text (the runs joined); phonetic
// guides are left out, as the cell shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/XmlReader.h"
#include "model/MemoryBudget.h"

namespace sheet::xlsx {

// A string longer than a cell holds is refused; each string is charged to
// `budget`.
bool ReadSharedStrings(std::string_view partName, std::string_view xml, std::vector<std::wstring>& strings,
                       MemoryBudget& budget, std::string& error);

// At an <si> or <is> element: reads its plain text through its end tag.
// False for malformed markup (the reader says why) or, with `tooLong` set,
// for a text longer than a cell holds.
bool ReadStringItem(xml::XmlReader& reader, std::wstring& text, bool& tooLong);

}  // namespace sheet::xlsx
