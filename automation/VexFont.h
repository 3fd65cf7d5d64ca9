// The font of a range; made and owned by that range (CVexRange::Font). Every
// operation fails on a wrapper that holds no object.
#pragma once
#include "automation/VexObject.h"

#include <optional>
#include <string>

class CVexFont : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexFont"; }

    // Puts the name, then reads back what the application made of it.
    bool SetFontName(const std::wstring& name);
    // The name as the application reports it, in the system ANSI code page;
    // read once and kept. Null when it cannot be read as text.
    const char* GetFontName();

    bool Size(double points);
    bool Bold(bool bold);
    // Red in the low byte, then green, then blue.
    bool Color(long color);
    bool Italic(bool italic);
    // One of xl::UnderlineStyle, sent as it is given.
    bool Underline(int style);

private:
    std::optional<std::string> name_;
};
