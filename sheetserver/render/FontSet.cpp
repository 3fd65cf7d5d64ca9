/*
 * Loads a fixed list of font files into numbered slots and chooses a slot for each character of a
 * text. PrimaryFace maps a requested name and style to a slot. Shape walks the text's code points,
 * trying that slot and then the two fallbacks, and groups neighbouring characters drawn from the
 * same slot into spans carrying glyphs and widths. Width adds up those spans. A set is only read
 * after it is built, and Shared builds one from the Windows font folder.
 */
#include "FontSet.h"

#include <windows.h>

#include <cwctype>

namespace sheet::render {

namespace {

// Faces by family and style (regular, bold, italic, bold italic), then the
// fallbacks.
enum Family { kSans = 0, kSerif = 4, kMono = 8, kFallbackLatin = 12, kFallbackCjk = 13 };

// Order matters: a family's four styles sit at family, family + 1 (bold), family + 2 (italic) and
// family + 3 (bold italic), and the last two entries are the slots kFallbackLatin and
// kFallbackCjk.
const std::vector<std::wstring> kFiles = {
    L"DejaVuSans.ttf",      L"DejaVuSans-Bold.ttf",      L"DejaVuSans-Oblique.ttf", L"DejaVuSans-BoldOblique.ttf",
    L"DejaVuSerif.ttf",     L"DejaVuSerif-Bold.ttf",     L"DejaVuSerif-Italic.ttf", L"DejaVuSerif-BoldItalic.ttf",
    L"DejaVuSansMono.ttf",  L"DejaVuSansMono-Bold.ttf",  L"DejaVuSansMono-Oblique.ttf",
    L"DejaVuSansMono-BoldOblique.ttf", L"DejaVuSans.ttf", L"wqy-microhei.ttc",
};

constexpr char32_t kReplacement = 0x25A1;  // WHITE SQUARE, visible in every face we ship
constexpr char32_t kLastResort = U'?';

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// GetWindowsDirectoryW returns zero on failure, and MAX_PATH or more when the buffer is too small;
// both cases give an empty directory, so the result is just "\Fonts".
std::wstring WindowsFontFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length < MAX_PATH ? length : 0) + L"\\Fonts";
}

std::u32string ToCodePoints(const std::wstring& text) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one becomes one code point: 0xD83D, 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate passes through as its
        // own value.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        points += c;
    }
    return points;
}

}  // namespace

const std::vector<std::wstring>& FontSetFileNames() { return kFiles; }

std::wstring ToUtf16(const std::u32string& characters) {
    std::wstring text;
    for (char32_t c : characters) {
        if (c < 0x10000) {
            text += static_cast<wchar_t>(c);
        } else {
            c -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (c >> 10));
            text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return text;
}


// Every file gets a slot in faces_, even one that fails to load, so slot numbers stay equal to the
// Family codes and to indices into files_.
FontSet::FontSet(std::wstring folder) : files_(kFiles) {
    if (folder.empty()) folder = WindowsFontFolder();
    for (std::wstring& file : files_) {
        file = folder + L"\\" + file;
        faces_.push_back(TrueTypeFont::Load(file));
    }
}

bool FontSet::IsUsable() const { return faces_[kSans] || faces_[kFallbackLatin]; }

FontSet& FontSet::Shared() {
    // A function-local static is built on the first call, and the language makes that construction
    // happen once even with concurrent callers.
    static FontSet shared;
    return shared;
}

int FontSet::PrimaryFace(const FontRequest& font) const {
    const std::wstring name = Lower(font.name);
    int family = kSans;
    if (name.find(L"mono") != std::wstring::npos || name.find(L"courier") != std::wstring::npos ||
        name.find(L"consol") != std::wstring::npos)
        family = kMono;
    else if (name.find(L"times") != std::wstring::npos || name.find(L"serif") != std::wstring::npos ||
             name.find(L"cambria") != std::wstring::npos || name.find(L"georgia") != std::wstring::npos ||
             name.find(L"roman") != std::wstring::npos)
        family = kSerif;
    // DejaVuSans-Serif contains "serif" too, but "sans" wins.
    if (name.find(L"sans") != std::wstring::npos && family == kSerif) family = kSans;
    // Style offsets follow kFiles: "Courier New" bold italic gives 8 + 1 + 2 = 11,
    // DejaVuSansMono-BoldOblique. A missing style falls back to the family's regular face, then to
    // the Latin fallback.
    const int face = family + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
    return faces_[face] ? face : faces_[family] ? family : kFallbackLatin;
}

std::vector<FontSpan> FontSet::Shape(const std::wstring& text, const FontRequest& font) const {
    std::vector<FontSpan> spans;
    const int primary = PrimaryFace(font);
    for (char32_t c : ToCodePoints(text)) {
        int chosen = -1;
        uint16_t glyph = 0;
        for (int face : {primary, static_cast<int>(kFallbackLatin), static_cast<int>(kFallbackCjk)}) {
            // A glyph of 0 from GlyphFor counts as the face not having the character.
            if (faces_[face] && (glyph = faces_[face]->GlyphFor(c)) != 0) {
                chosen = face;
                break;
            }
        }
        if (chosen < 0) {
            // Nothing covers it: a visible mark instead of an invisible gap.
            for (char32_t mark : {kReplacement, kLastResort})
                for (int face : {primary, static_cast<int>(kFallbackLatin)})
                    if (chosen < 0 && faces_[face] && (glyph = faces_[face]->GlyphFor(mark)) != 0) chosen = face;
            // With neither mark available in either face, the character is left out of the spans
            // entirely.
            if (chosen < 0) continue;
        }
        // Neighbouring characters drawn from the same face share one span; a change of face starts
        // a new one.
        if (spans.empty() || spans.back().face != chosen) spans.push_back({chosen, {}, {}, 0});
        FontSpan& span = spans.back();
        span.glyphs.push_back(glyph);
        span.characters += c;
        // Advances are in thousandths of the font size: an advance of 600 at 11 points adds 6.6
        // points.
        span.width += faces_[chosen]->Advance(glyph) * font.size / 1000;
    }
    return spans;
}

double FontSet::Width(const std::wstring& text, const FontRequest& font) {
    double width = 0;
    for (const FontSpan& span : Shape(text, font)) width += span.width;
    return width;
}

}  // namespace sheet::render
