// The Worksheet object: a sheet of cells, and the ranges and collections on it.
#pragma once

#include "SheetObject.h"

namespace sheetserver {

class WorksheetObject final : public SheetObject {
public:
    WorksheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet);

protected:
    const MemberTable& Members() const override;

private:
    void GetCells(Invocation& call);
    void GetUsedRange(Invocation& call);
    void GetRange(Invocation& call);
    void ChartObjects(Invocation& call);
    void GetShapes(Invocation& call);
    void GetPageSetup(Invocation& call);
    void PrintOut(Invocation& call);
    void ExportAsFixedFormat(Invocation& call);
};

}  // namespace sheetserver
