/*
 * Exposes a fixed list of twenty built-in document properties through automation, and keeps their
 * values as text in the open book's model, keyed by property name. BuiltinProperties answers Count
 * and Item, and Item hands out a DocumentProperty that holds the shared book and a reference into
 * the static list. Each DocumentProperty looks up the book's map on every Get or Put, so it always
 * sees the current values. Dates are converted between automation dates and W3C text, and numbers
 * between Long and decimal text.
 */
#include "DocumentProperties.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "SheetHandle.h"

#include <windows.h>

#include <cstdio>

namespace sheetserver {

namespace {

// MsoDocProperties types.
enum PropertyType : int32_t { kNumber = 1, kBoolean = 2, kDate = 3, kString = 4, kFloat = 5 };

struct BuiltinProperty {
    const wchar_t* name;
    PropertyType type;
};

// The properties the workbook formats keep, in the spreadsheet's order.
constexpr BuiltinProperty kBuiltins[] = {
    {L"Title", kString},          {L"Subject", kString},         {L"Author", kString},
    {L"Keywords", kString},       {L"Comments", kString},        {L"Template", kString},
    {L"Last Author", kString},    {L"Revision Number", kString}, {L"Application Name", kString},
    {L"Last Print Date", kDate},  {L"Creation Date", kDate},     {L"Last Save Time", kDate},
    {L"Total Editing Time", kNumber}, {L"Category", kString},    {L"Manager", kString},
    {L"Company", kString},        {L"Hyperlink base", kString},  {L"Content status", kString},
    {L"Language", kString},       {L"Document version", kString},
};

// Matches ordinally with letter case ignored, so "title" finds "Title". Returns a pointer into
// kBuiltins, or null when nothing matches.
const BuiltinProperty* FindBuiltin(const std::wstring& name) {
    for (const BuiltinProperty& property : kBuiltins) {
        if (CompareStringOrdinal(property.name, -1, name.c_str(), -1, TRUE) == CSTR_EQUAL) return &property;
    }
    return nullptr;
}

// W3C date-time text ("2024-03-15T13:45:00Z") as an automation date.
bool DateOfText(const std::wstring& text, DATE& date) {
    SYSTEMTIME time{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Three fields mean a date alone, such as "2024-03-15", which leaves the time at midnight; six
    // fields mean a full date and time. Text after the seconds, such as "Z", is not read. Any
    // other count fails.
    const int fields = swscanf(text.c_str(), L"%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    if (fields != 3 && fields != 6) return false;
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return SystemTimeToVariantTime(&time, &date) != 0;
}

std::wstring TextOfDate(DATE date) {
    SYSTEMTIME time{};
    // For example, 13:45 on 15 March 2024 gives "2024-03-15T13:45:00Z", the same form that
    // DateOfText reads back.
    if (!VariantTimeToSystemTime(date, &time)) throw CallFailure(L"The date is out of range.");
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02uT%02u:%02u:%02uZ", time.wYear, time.wMonth, time.wDay, time.wHour,
             time.wMinute, time.wSecond);
    return text;
}

// One built-in property of one book. property_ refers into the static kBuiltins table, which
// outlives every such object.
class DocumentProperty final : public DispatchObject {
public:
    DocumentProperty(std::shared_ptr<OpenBook> book, const BuiltinProperty& property)
        : book_(std::move(book)), property_(property) {}

protected:
    const MemberTable& Members() const override {
        static const MemberTable table{
            Member(L"Name").Get<&DocumentProperty::GetName>(),
            Member(L"Type").Get<&DocumentProperty::GetType>(),
            Member(L"Value").Get<&DocumentProperty::GetValue>().Put<&DocumentProperty::PutValue>().Id(DISPID_VALUE),
        };
        return table;
    }

private:
    // Goes through CheckOpen on each call rather than keeping the map, so every Get and Put works
    // on the book's current property map.
    auto& Values() const { return CheckOpen(*book_).model.properties.builtin; }

    void GetName(Invocation& call) { call.ReturnText(property_.name); }
    void GetType(Invocation& call) { call.ReturnLong(property_.type); }

    // Strings read empty while unset; dates and numbers read as nothing.
    void GetValue(Invocation& call) {
        const auto& values = Values();
        auto found = values.find(property_.name);
        // An unset property reads as empty text here. Empty text then fails the date parse and the
        // non-empty check for numbers.
        const std::wstring text = found == values.end() ? L"" : found->second;
        if (property_.type == kString) {
            call.ReturnText(text);
            return;
        }
        DATE date = 0;
        // When a date does not parse or a number is unset, no Return call is made, so the caller
        // gets the invocation's empty result.
        if (property_.type == kDate && DateOfText(text, date)) {
            VARIANT value;
            VariantInit(&value);
            V_VT(&value) = VT_DATE;
            V_DATE(&value) = date;
            call.ReturnVariant(value);
        } else if (property_.type == kNumber && !text.empty()) {
            // Parses decimal text. PutValue stores numbers as whole decimal text, so "42" reads
            // back as 42.
            call.ReturnLong(static_cast<int32_t>(wcstol(text.c_str(), nullptr, 10)));
        }
    }

    // The value may come as text of any kind; it is stored as the property's type.
    void PutValue(Invocation& call) {
        auto& values = Values();
        const Argument value = call.NewValue();
        switch (property_.type) {
            case kDate: {
                VARIANT date;
                VariantInit(&date);
                // Follows VariantChangeType rules: a date variant passes unchanged and text is
                // parsed as a date. The converted date owns nothing, so it needs no clearing.
                if (FAILED(VariantChangeType(&date, const_cast<VARIANT*>(&value.Raw()), 0, VT_DATE)))
                    throw CallFailure(L"'" + value.String() + L"' is not a date.");
                values[property_.name] = TextOfDate(V_DATE(&date));
                break;
            }
            // The value goes through Long, so a number with a fraction is stored rounded to a
            // whole number, as decimal text.
            case kNumber: values[property_.name] = std::to_wstring(value.Long()); break;
            // Strings, and any other property type, are stored as the value's text.
            default: values[property_.name] = value.String(); break;
        }
    }

    std::shared_ptr<OpenBook> book_;
    const BuiltinProperty& property_;
};

}  // namespace

const MemberTable& BuiltinProperties::Members() const {
    static const MemberTable table{
        Member(L"Count").Get<&BuiltinProperties::GetCount>(),
        Member(L"Item").Get<&BuiltinProperties::Item>(1).Id(DISPID_VALUE),
        Member(L"Add").Call<&BuiltinProperties::Add>(1, 5),
    };
    return table;
}

void BuiltinProperties::GetCount(Invocation& call) {
    CheckOpen(*book_);
    // This is always the size of the static table, twenty, whatever the book holds.
    call.ReturnLong(static_cast<int32_t>(std::size(kBuiltins)));
}

// By name, or by position from 1.
void BuiltinProperties::Item(Invocation& call) {
    CheckOpen(*book_);
    const Argument index = call.Arg(0);
    const BuiltinProperty* property = nullptr;
    // The type mask ignores VT_BYREF, so a string passed by reference is also taken as a name.
    if ((V_VT(&index.Raw()) & VT_TYPEMASK) == VT_BSTR) {
        property = FindBuiltin(index.String());
        if (!property) throw CallFailure(L"There is no built-in document property '" + index.String() + L"'.");
    } else {
        const int32_t position = index.Long();
        if (position < 1 || position > static_cast<int32_t>(std::size(kBuiltins)))
            throw CallFailure(L"There is no built-in document property number " + std::to_wstring(position) + L".");
        // Positions count from 1: position 1 is "Title" and position 20 is "Document version".
        // Position 0 or 21 fails the check above.
        property = &kBuiltins[position - 1];
    }
    call.ReturnObject(MakeObject<DocumentProperty>(book_, *property));
}

void BuiltinProperties::Add(Invocation& call) {
    // Always fails and names the first argument. If that argument is missing, String throws first.
    throw CallFailure(L"Built-in document properties cannot be added; '" + call.Arg(0).String() +
                      L"' is not one of them.");
}

}  // namespace sheetserver
