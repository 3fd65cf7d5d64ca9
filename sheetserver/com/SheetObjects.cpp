/*
 * Returns the object already registered for a sheet, so repeated requests share it; otherwise
 * makes a chart sheet object for a chart sheet and a worksheet object for any other kind.
 */
#include "SheetObjects.h"

#include "ChartSheetObject.h"
#include "WorksheetObject.h"

namespace sheetserver {

ComRef<DispatchObject> SheetObjectFor(const std::shared_ptr<InstanceState>& state,
                                      const std::shared_ptr<OpenBook>& book, sheet::Sheet* sheet) {
    auto known = book->sheetObjects.find(sheet);
    if (known != book->sheetObjects.end()) return ComRef<DispatchObject>::Share(known->second);
    SheetHandle handle(book, sheet);
    if (sheet->kind == sheet::Sheet::Kind::ChartSheet) return MakeObject<ChartSheetObject>(state, handle);
    return MakeObject<WorksheetObject>(state, handle);
}

}  // namespace sheetserver
