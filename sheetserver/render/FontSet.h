// The font files the back ends draw with, and the choice among them for each
// character: the cell's family and style where it has the character, then
// a fallback that covers Greek and Cyrillic, then one for Chinese, Japanese
// and Korean; a character none covers (an emoji) is drawn as a visible
// replacement mark. The files are looked for in the Windows font folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Drawing.h"
#include "TrueTypeFont.h"

namespace sheet::render {

// One piece of text drawn with one font file.
struct FontSpan {
    int face = 0;                  // index into FontSet::Face
    std::vector<uint16_t> glyphs;  // one per character drawn
    std::u32string characters;     // what each glyph stands for
    double width = 0;              // in points at the requested size
};

class FontSet : public TextMeasure {
public:
    // Loads the faces from the folder (the Windows font folder when empty).
    // Faces whose file is missing are left out; IsUsable is false when none
    // could be read.
    explicit FontSet(std::wstring folder = {});

    bool IsUsable() const;
    size_t FaceCount() const { return faces_.size(); }
    // Null for a face whose file could not be read.
    const TrueTypeFont* Face(int face) const { return faces_[face].get(); }
    const std::wstring& FaceFile(int face) const { return files_[face]; }

    // Splits text into pieces each drawn with one face.
    std::vector<FontSpan> Shape(const std::wstring& text, const FontRequest& font) const;
    double Width(const std::wstring& text, const FontRequest& font) override;

    // The process-wide set of the Windows font folder, loaded once.
    static FontSet& Shared();

private:
    int PrimaryFace(const FontRequest& font) const;

    std::vector<std::wstring> files_;
    std::vector<std::unique_ptr<TrueTypeFont>> faces_;
};

// The font files the set uses, for the set-up of a machine.
const std::vector<std::wstring>& FontSetFileNames();

// Characters as UTF-16, a surrogate pair for those beyond the basic plane.
std::wstring ToUtf16(const std::u32string& characters);

}  // namespace sheet::render
