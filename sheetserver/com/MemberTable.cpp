/*
 * Numbers a class's members and looks them up by name, case ignored, or by DISPID; both scan the
 * table in order, so the first match wins.
 */
#include "MemberTable.h"

namespace sheetserver {

MemberTable::MemberTable(std::initializer_list<Member> members) {
    // next++ runs for every entry, fixed id or not, so ids follow table position: Visible, Open,
    // Item(DISPID_VALUE) get 1, 2 and DISPID_VALUE, and a fourth entry would get 4.
    DISPID next = 1;
    for (const Member& member : members) members_.emplace_back(member.FixedId().value_or(next++), member);
}

std::optional<DISPID> MemberTable::Find(const wchar_t* name) const {
    if (!name) return std::nullopt;
    for (const auto& [id, member] : members_) {
        if (CompareStringOrdinal(member.Name(), -1, name, -1, TRUE) == CSTR_EQUAL) return id;
    }
    return std::nullopt;
}

const Member* MemberTable::At(DISPID id) const {
    for (const auto& [memberId, member] : members_) {
        if (memberId == id) return &member;
    }
    return nullptr;
}

}  // namespace sheetserver
