/*
 * Parses the shared string table into wide strings in table order, so a cell's index selects its
 * text. ReadSharedStrings walks the markup, reserving space from the declared unique count and
 * handing each si element at depth 2 to ReadStringItem. ReadStringItem joins the text of every t
 * element, whether directly in the item or in its runs, and skips other children. Each string is
 * shrunk and then charged to the memory budget, and the output vector is replaced only when the
 * whole table succeeds.
 */
#include "formats/xlsx/SharedStrings.h"

#include "formats/xlsx/CellValues.h"

namespace sheet::xlsx {

using Node = xml::XmlReader::Node;

bool ReadStringItem(xml::XmlReader& reader, std::wstring& text, bool& tooLong) {
    tooLong = false;
    text.clear();
    int depth = reader.Depth();
    // NextChild with the item's depth keeps going until the item's end tag; r is entered rather
    // than skipped, so the t elements inside runs reach this loop too.
    for (auto step = reader.NextChild(depth); step != xml::XmlReader::ChildStep::End; step = reader.NextChild(depth)) {
        if (step == xml::XmlReader::ChildStep::Failed) return false;
        std::string_view name = reader.LocalName();
        if (name == "t") {
            // Directly in the item, or in a run ("r").
            if (!reader.ReadElementText(text, kMaxCellMarkupText)) {
                tooLong = reader.StoppedAtLongText();
                return false;
            }
        } else if (name != "r") {
            // Run properties, phonetic runs and properties: not text.
            if (!reader.SkipElement()) return false;
        }
    }
    // Escapes are decoded once over the joined text, and the cell length limit is checked on the
    // decoded result.
    DecodeCharacterEscapes(text);
    tooLong = text.size() > kMaxCellTextLength;
    return !tooLong;
}

bool ReadSharedStrings(std::string_view partName, std::string_view xml, std::vector<std::wstring>& strings,
                       MemoryBudget& budget, std::string& error) {
    std::vector<std::wstring> result;
    xml::XmlReader reader(xml);
    while (true) {
        Node node = reader.Next();
        if (node == Node::End) break;
        if (node == Node::Error) {
            error = std::string(partName) + ": " + reader.Error();
            return false;
        }
        if (node != Node::StartElement) continue;
        if (reader.Depth() == 1) {
            if (reader.LocalName() != "sst") {
                error = std::string(partName) + ": not a shared string table";
                return false;
            }
            std::string count;
            // The unique count is a hint for reserving; a false one costs nothing.
            if (reader.GetAttribute("uniqueCount", count)) result.reserve(std::min<size_t>(std::strtoul(count.c_str(), nullptr, 10), 1u << 20));
            continue;
        }
        if (reader.Depth() == 2 && reader.LocalName() == "si") {
            std::wstring text;
            bool tooLong = false;
            if (!ReadStringItem(reader, text, tooLong)) {
                // A too-long string is named by its index, which is the next position in result; a
                // reader without an error message yields "malformed string".
                error = std::string(partName) + ": " +
                        (tooLong                    ? TooLongText("shared string " + std::to_string(result.size()))
                         : reader.Error().empty() ? "malformed string"
                                                  : reader.Error());
                return false;
            }
            // Shrinking first makes the charge reflect the memory actually kept for the string.
            text.shrink_to_fit();
            if (!budget.Charge(sizeof(text) + text.capacity() * sizeof(wchar_t))) {
                error = budget.Refusal();
                return false;
            }
            result.push_back(std::move(text));
        } else if (!reader.SkipElement()) {
            error = std::string(partName) + ": " + reader.Error();
            return false;
        }
    }
    // The output is only replaced once the whole table has been read.
    strings = std::move(result);
    return true;
}

}  // namespace sheet::xlsx
