#include "ChartSheetObject.h"

#include "Invocation.h"

namespace sheetserver {

namespace {

// The model does not read chart parts; every chart reports the clustered
// column chart (xlColumnClustered).
constexpr int32_t kColumnClustered = 51;

}  // namespace

ChartSheetObject::ChartSheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet)
    : SheetObject(std::move(state), std::move(sheet)) {}

const MemberTable& ChartSheetObject::Members() const {
    static const MemberTable table{
        Member(L"Name").Get<&ChartSheetObject::GetName>().Put<&ChartSheetObject::PutName>(),
        Member(L"Index").Get<&ChartSheetObject::GetIndex>(),
        Member(L"Visible").Get<&ChartSheetObject::GetVisible>(),
        Member(L"Parent").Get<&ChartSheetObject::GetParent>(),
        Member(L"Delete").Call<&ChartSheetObject::Delete>(),
        Member(L"SaveAs").Call<&ChartSheetObject::SaveAs>(1, 10),
        Member(L"ChartType").Get<&ChartSheetObject::GetChartType>(),
    };
    return table;
}

void ChartSheetObject::GetChartType(Invocation& call) {
    Handle().Sheet();
    call.ReturnLong(kColumnClustered);
}

}  // namespace sheetserver
