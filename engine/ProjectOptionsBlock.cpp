/*
 * Writes and reads the [Options] block from one table of key, getter and setter per numeric field,
 * so the write order and the keys read come from the same place. Writing puts out the header, then
 * each table field in order with the SaveFolder line after the first, then the end line. Reading
 * matches each line against SaveFolder first and then the table, and leaves unmatched lines and
 * absent keys alone. All values go through the ProjectText helpers, so they follow the encoding
 * set on the thread.
 */
#include "engine/ProjectOptionsBlock.h"

#include "engine/ProjectText.h"
#include "engine/QuorvelOptions.h"
#include "util/Text.h"

#include <string>

namespace {

using O = CQuorvelOptions;

constexpr std::string_view kSaveFolder = "SaveFolder:";

// The numeric fields, keyed as the record's fields, in the order they are
// written; flags are stored as 0 or 1. SaveFolder, the one text, is written
// second.
struct NumberField {
    std::string_view Key;
    int (*Get)(const O&);
    void (*Set)(O&, int);
};

// Flags are widened to int for writing and read back as v != 0, so any nonzero value turns a flag
// on; TextStartRow is cast to fit the shared int signature.
constexpr NumberField kFields[] = {
    {"FolderSaveFlag:", [](const O& o) { return o.GetFolderSaveFlag(); }, [](O& o, int v) { o.SetFolderSaveFlag(v); }},
    {"CreateConflict:", [](const O& o) { return o.GetCreateConflict(); }, [](O& o, int v) { o.SetCreateConflict(v); }},
    {"ErrorAction:", [](const O& o) { return o.GetErrorAction(); }, [](O& o, int v) { o.SetErrorAction(v); }},
    {"TextTab:", [](const O& o) { return int{o.GetTextTab()}; }, [](O& o, int v) { o.SetTextTab(v != 0); }},
    {"TextSemicolon:", [](const O& o) { return int{o.GetTextSemicolon()}; },
     [](O& o, int v) { o.SetTextSemicolon(v != 0); }},
    {"TextComma:", [](const O& o) { return int{o.GetTextComma()}; }, [](O& o, int v) { o.SetTextComma(v != 0); }},
    {"TextSpace:", [](const O& o) { return int{o.GetTextSpace()}; }, [](O& o, int v) { o.SetTextSpace(v != 0); }},
    {"TextConsecutive:", [](const O& o) { return int{o.GetTextConsecutive()}; },
     [](O& o, int v) { o.SetTextConsecutive(v != 0); }},
    {"TextQualifier:", [](const O& o) { return o.GetTextQualifier(); }, [](O& o, int v) { o.SetTextQualifier(v); }},
    {"TextStartRow:", [](const O& o) { return static_cast<int>(o.GetTextStartRow()); },
     [](O& o, int v) { o.SetTextStartRow(static_cast<std::uint32_t>(v)); }},
    {"DefaultFormat:", [](const O& o) { return o.GetDefaultFormat(); }, [](O& o, int v) { o.SetDefaultFormat(v); }},
};

}  // namespace

void WriteOptionsBlock(const CQuorvelOptions& options, std::ostream& out) {
    WriteProjectLine(out, ProjectOptionsBlock::kHeader);
    for (const NumberField& field : kFields) {
        WriteKeyLine(out, field.Key, field.Get(options));
        // Comparing keys puts the SaveFolder line straight after FolderSaveFlag, giving e.g.
        // "FolderSaveFlag:1", "SaveFolder:...", "CreateConflict:0".
        if (field.Key == kFields[0].Key) WriteKeyLine(out, kSaveFolder, options.GetSaveFolder());
    }
    WriteProjectLine(out, ProjectOptionsBlock::kEnd);
}

void ReadOptionsBlock(std::istream& body, CQuorvelOptions& options) {
    // ReadProjectLine drops a trailing CR, so "[End Options]" followed by CR LF still matches
    // kEnd; without an end line the loop reads to the end of the stream.
    for (std::string text; ReadProjectLine(body, text);) {
        const std::string_view line = text;
        if (line == ProjectOptionsBlock::kEnd) break;
        if (auto folder = ValueAfterKey(line, kSaveFolder)) {
            options.SetSaveFolder(ProjectTextToWide(*folder));
            continue;
        }
        // Every key ends in a colon and none is a prefix of another, so at most one field matches
        // and the break only saves the remaining comparisons.
        for (const NumberField& field : kFields) {
            if (auto value = ValueAfterKey(line, field.Key)) {
                field.Set(options, TextToInt(*value));
                break;
            }
        }
    }
}
