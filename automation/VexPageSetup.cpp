/*
 * Reads and writes page-setup properties by name on the held object, with no validity check of its
 * own, so a wrapper without an object fails in the property call itself. Integer getters share
 * GetInt, which falls back to 0. Setters return the put's result.
 */
#include "automation/VexPageSetup.h"

int CVexPageSetup::GetInt(const char* member) {
    // Read as a long and narrowed to int. A failed get returns 0 explicitly rather than relying on
    // what the get left behind.
    long value = 0;
    return GetLongProperty(member, value) ? static_cast<int>(value) : 0;
}

int CVexPageSetup::PaperSize() { return GetInt("PaperSize"); }
bool CVexPageSetup::PaperSize(int code) { return PutIntProperty("PaperSize", code); }
int CVexPageSetup::Orientation() { return GetInt("Orientation"); }
bool CVexPageSetup::Orientation(int orientation) { return PutIntProperty("Orientation", orientation); }
int CVexPageSetup::Zoom() { return GetInt("Zoom"); }
bool CVexPageSetup::Zoom(int percent) { return PutIntProperty("Zoom", percent); }
// Writes the same Zoom property as Zoom(int), sending a VT_BOOL instead of a VT_INT.
bool CVexPageSetup::ZoomEnabled(bool enabled) { return PutBoolProperty("Zoom", enabled); }

bool CVexPageSetup::PrintGridlines() {
    bool value = false;
    // True only when the get succeeds and reports true; a failed get gives false.
    return GetBoolProperty("PrintGridlines", value) && value;
}
bool CVexPageSetup::PrintGridlines(bool print) { return PutBoolProperty("PrintGridlines", print); }

bool CVexPageSetup::LeftHeader(const std::wstring& text) { return PutStringProperty("LeftHeader", text); }
bool CVexPageSetup::CenterHeader(const std::wstring& text) { return PutStringProperty("CenterHeader", text); }
bool CVexPageSetup::RightHeader(const std::wstring& text) { return PutStringProperty("RightHeader", text); }
bool CVexPageSetup::LeftFooter(const std::wstring& text) { return PutStringProperty("LeftFooter", text); }
bool CVexPageSetup::CenterFooter(const std::wstring& text) { return PutStringProperty("CenterFooter", text); }
bool CVexPageSetup::RightFooter(const std::wstring& text) { return PutStringProperty("RightFooter", text); }

bool CVexPageSetup::LeftMargin(double points) { return PutDoubleProperty("LeftMargin", points); }
bool CVexPageSetup::RightMargin(double points) { return PutDoubleProperty("RightMargin", points); }
bool CVexPageSetup::TopMargin(double points) { return PutDoubleProperty("TopMargin", points); }
bool CVexPageSetup::BottomMargin(double points) { return PutDoubleProperty("BottomMargin", points); }
bool CVexPageSetup::HeaderMargin(double points) { return PutDoubleProperty("HeaderMargin", points); }
bool CVexPageSetup::FooterMargin(double points) { return PutDoubleProperty("FooterMargin", points); }

// Sent as VT_BOOL, so true arrives as -1 and false as 0.
bool CVexPageSetup::FitToPagesTall(bool fit) { return PutBoolProperty("FitToPagesTall", fit); }
bool CVexPageSetup::FitToPagesWide(bool fit) { return PutBoolProperty("FitToPagesWide", fit); }
