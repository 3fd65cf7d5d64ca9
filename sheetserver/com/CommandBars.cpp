/*
 * Models just enough of the command bars for clients that read the font list. CommandBarNamed
 * gives a Formatting bar, and its FindControl gives a font name box whose members call
 * InstalledFontNames on each use. Every call makes new objects, which hold no state of their own.
 */
#include "CommandBars.h"

#include "DispatchError.h"
#include "FontNames.h"
#include "Invocation.h"

namespace sheetserver {

namespace {

constexpr int32_t kComboBoxControl = 4;  // msoControlComboBox
constexpr int32_t kFontNameBoxId = 1728;

class FontNameBox final : public DispatchObject {
protected:
    const MemberTable& Members() const override {
        static const MemberTable table{
            Member(L"ListCount").Get<&FontNameBox::GetListCount>(),
            Member(L"List").Get<&FontNameBox::GetList>(1),
            Member(L"Id").Get<&FontNameBox::GetId>(),
        };
        return table;
    }

private:
    void GetListCount(Invocation& call) { call.ReturnLong(static_cast<int32_t>(InstalledFontNames().size())); }

    // From 1.
    void GetList(Invocation& call) {
        const auto& names = InstalledFontNames();
        const int32_t index = call.Arg(0).Long();
        // List counts from 1: List(1) gives names[0], and 0 or an index past ListCount throws.
        if (index < 1 || static_cast<size_t>(index) > names.size())
            throw CallFailure(L"The list has no entry " + std::to_wstring(index) + L".");
        call.ReturnText(names[static_cast<size_t>(index - 1)]);
    }

    void GetId(Invocation& call) { call.ReturnLong(kFontNameBoxId); }
};

class FormattingBar final : public DispatchObject {
protected:
    const MemberTable& Members() const override {
        static const MemberTable table{
            Member(L"Name").Get<&FormattingBar::GetName>(),
            Member(L"FindControl").Call<&FormattingBar::FindControl>(0, 5),
        };
        return table;
    }

private:
    void GetName(Invocation& call) { call.ReturnText(L"Formatting"); }

    // Type, Id, Tag, Visible, Recursive. Nothing (a null object) when the
    // bar has no such control.
    void FindControl(Invocation& call) {
        // A left-out Type or Id takes the box's own value, so FindControl() with no arguments, or
        // with only Id given as 1728, returns the box. Tag, Visible and Recursive are never read.
        const int32_t type = call.Arg(0).Long(kComboBoxControl);
        const int32_t id = call.Arg(1).Long(kFontNameBoxId);
        if (type == kComboBoxControl && id == kFontNameBoxId)
            call.ReturnObject(MakeObject<FontNameBox>());
        else
            call.ReturnObject(nullptr);
    }
};

}  // namespace

ComRef<DispatchObject> CommandBarNamed(const std::wstring& name) {
    // The last argument TRUE makes the comparison ignore letter case, so "formatting" also
    // matches.
    if (CompareStringOrdinal(name.c_str(), -1, L"Formatting", -1, TRUE) != CSTR_EQUAL)
        throw CallFailure(L"There is no tool bar named '" + name + L"'.");
    return MakeObject<FormattingBar>();
}

}  // namespace sheetserver
