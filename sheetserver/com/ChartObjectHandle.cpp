#include "ChartObjectHandle.h"

#include "ChartEditing.h"
#include "DispatchError.h"

namespace sheetserver {

// Looks the held object up on the sheet on each call, so a removed chart object throws here.
sheet::ChartObject& ChartObjectHandle::Object() const {
    if (!Contains(sheet_.Sheet(), *object_)) throw CallFailure(L"The chart '" + object_->name + L"' has been deleted.");
    return *object_;
}

}  // namespace sheetserver
