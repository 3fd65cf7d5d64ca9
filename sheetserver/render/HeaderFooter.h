// Header and footer texts in the spreadsheet's codes, expanded for one page:
// &P page number, &N number of pages, &D date, &T time, &F file name, &A
// sheet name, &L &C &R switch to the left, centre and right section,
// &"font,style" &nn &B &I &U change the font, && is one ampersand.
#pragma once

#include <string>
#include <vector>

#include "Drawing.h"

namespace sheet::render {

struct HeaderContext {
    int page = 1;
    int pages = 1;
    std::wstring date;  // as &D shows it
    std::wstring time;  // as &T shows it
    std::wstring fileName;
    std::wstring sheetName;
};

struct HeaderRun {
    std::wstring text;
    FontRequest font;
};

enum class HeaderSection { Left, Center, Right };

struct HeaderLine {
    std::vector<HeaderRun> sections[3];  // by HeaderSection
};

// Expands one text (such as the left header) into its sections; text before
// any section code belongs to the section given.
void ExpandHeaderText(const std::wstring& text, HeaderSection section, const HeaderContext& context,
                      const FontRequest& baseFont, HeaderLine& line);

// Today's date and time as the header codes show them (m/d/yyyy, h:mm AM).
void CurrentDateAndTime(std::wstring& date, std::wstring& time);

}  // namespace sheet::render
