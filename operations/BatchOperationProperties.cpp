/*
 * Applies the chosen built-in document properties to a workbook and keeps them in the project file
 * as keyed lines. The key table pairs each Field, by its enum position, with its project key and
 * its property name, so PropertyName, ParseField and WriteFields all index it by Field. Fields()
 * lists those positions in order for range loops. OperationFlag picks fields by bit, and both
 * Execute and WriteFields act only on the picked ones.
 */
#include "operations/BatchOperationProperties.h"

#include "automation/ObjectModelCodes.h"
#include "automation/VexBook.h"
#include "automation/VexDocumentProperty.h"
#include "engine/ProjectText.h"
#include "operations/WorkbookSave.h"
#include "util/Text.h"

namespace {

constexpr std::string_view kOperationFlagKey = "OperationFlag:";

struct PropertyKey {
    std::string_view key;      // in the project file
    const wchar_t* property;   // in the spreadsheet
};

// Entry i must belong to Field i, because the table is indexed by the enum value.
constexpr std::array<PropertyKey, BatchOperationProperties::kFieldCount> kKeys{{
    {"Title:", L"Title"},
    {"Subject:", L"Subject"},
    {"Author:", L"Author"},
    {"Manager:", L"Manager"},
    {"Company:", L"Company"},
    {"Category:", L"Category"},
    {"Keywords:", L"Keywords"},
    {"Comments:", L"Comments"},
    {"Hyperlink:", L"Hyperlink Base"},
}};

auto Fields() {
    std::array<BatchOperationProperties::Field, BatchOperationProperties::kFieldCount> fields{};
    for (int i = 0; i < BatchOperationProperties::kFieldCount; ++i)
        fields[i] = static_cast<BatchOperationProperties::Field>(i);
    return fields;
}

}  // namespace

// The field must be one of the nine real fields, not kFieldCount.
const wchar_t* BatchOperationProperties::PropertyName(Field field) { return kKeys[field].property; }

bool BatchOperationProperties::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    CVexDocumentProperty* properties = workbook.BuiltinDocumentProperties();
    if (!properties) {
        ReportError(L"Can not read the document properties of [%s]\n", WorkbookLabel(workbook).c_str());
        return false;
    }
    bool allSet = true;
    for (Field field : Fields()) {
        if (!IsSelected(field)) continue;
        // A refusal is reported and the loop goes on, so each refused property gets its own error
        // line.
        if (!properties->SetProperty(PropertyName(field), texts_[field].c_str(), xl::kPropertyString)) {
            ReportError(L"Can not set document property [%s] to [%s]\n", PropertyName(field),
                        texts_[field].c_str());
            allSet = false;
        }
    }
    // Once any property was refused, the && skips the save.
    return allSet && SaveWorkbook(*this, workbook);
}

void BatchOperationProperties::ParseField(std::string_view line) {
    // The flag key is tried first, then each field key in order, and the first match wins; a line
    // with no known key is ignored.
    if (auto value = ValueAfterKey(line, kOperationFlagKey)) {
        operationFlag_ = static_cast<unsigned>(TextToInt(*value));
        return;
    }
    for (Field field : Fields()) {
        if (auto value = ValueAfterKey(line, kKeys[field].key)) {
            texts_[field] = ProjectTextToWide(*value);
            return;
        }
    }
}

void BatchOperationProperties::WriteFields(std::ostream& out) const {
    WriteProjectLine(out, std::string(kOperationFlagKey) + std::to_string(operationFlag_));
    for (Field field : Fields()) {
        // Texts of unpicked fields are not written, so they come back empty after a reload.
        if (IsSelected(field)) WriteKeyLine(out, kKeys[field].key, texts_[field]);
    }
}
