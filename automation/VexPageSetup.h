// The page setup of a worksheet. Its parent is the worksheet wrapper.
//
// These operations do not check validity first: on an object that is not
// valid the call itself fails. A getter whose get fails returns 0 or false.
#pragma once
#include "automation/VexObject.h"

#include <string>

class CVexPageSetup : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexPageSetup"; }

    int PaperSize();
    bool PaperSize(int code);
    int Orientation();
    bool Orientation(int orientation);
    int Zoom();
    bool Zoom(int percent);
    // False switches scaling by percent off, so that the fit settings count.
    bool ZoomEnabled(bool enabled);
    bool PrintGridlines();
    bool PrintGridlines(bool print);

    bool LeftHeader(const std::wstring& text);
    bool CenterHeader(const std::wstring& text);
    bool RightHeader(const std::wstring& text);
    bool LeftFooter(const std::wstring& text);
    bool CenterFooter(const std::wstring& text);
    bool RightFooter(const std::wstring& text);

    // In points.
    bool LeftMargin(double points);
    bool RightMargin(double points);
    bool TopMargin(double points);
    bool BottomMargin(double points);
    bool HeaderMargin(double points);
    bool FooterMargin(double points);

    // True fits the printout to one page in that direction.
    bool FitToPagesTall(bool fit);
    bool FitToPagesWide(bool fit);

private:
    int GetInt(const char* member);
};
