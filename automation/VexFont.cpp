/*
 * Puts font properties of a range's font object through the base-class puts, each refused first on
 * a wrapper with no object. Only the name is also read back, converted to ANSI and cached.
 */
#include "automation/VexFont.h"

#include "automation/Dispatch.h"
#include "automation/Variant.h"

bool CVexFont::SetFontName(const std::wstring& name) {
    if (!IsValid() || !PutStringProperty("Name", name)) return false;
    // Drops the cached name so that the read that follows asks the application again instead of
    // returning the old text.
    name_.reset();
    GetFontName();
    return true;
}

const char* CVexFont::GetFontName() {
    if (!IsValid()) return nullptr;
    if (!name_) {
        CVariant name;
        // Only a VT_BSTR result is cached. A null BSTR counts as empty text, so the cache then
        // holds an empty string rather than staying empty.
        if (DispGet(GetDispatch(), "Name", &name) && name.vt == VT_BSTR)
            name_ = ToNarrow(name.bstrVal ? std::wstring_view(name.bstrVal, SysStringLen(name.bstrVal))
                                          : std::wstring_view());
    }
    return name_ ? name_->c_str() : nullptr;
}

bool CVexFont::Size(double points) { return IsValid() && PutDoubleProperty("Size", points); }

bool CVexFont::Bold(bool bold) { return IsValid() && PutBoolProperty("Bold", bold); }

bool CVexFont::Color(long color) { return IsValid() && PutLongProperty("Color", color); }

bool CVexFont::Italic(bool italic) { return IsValid() && PutBoolProperty("Italic", italic); }

bool CVexFont::Underline(int style) { return IsValid() && PutIntProperty("Underline", style); }
