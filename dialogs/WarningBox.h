// The warning and error boxes of the operation dialogs: each a text and a
// caption of the string table (so a language library translates them) and
// the box's buttons and icon.
#pragma once
#include "resources/resource.h"

#include <windows.h>

#include <string>

struct WarningBox {
    UINT textId;     // may hold one "%s", replaced by the box's argument
    UINT captionId;  // 0: no caption
    UINT type;       // MB_ buttons and icon
};

namespace warnings {
inline constexpr WarningBox kSheetNameEmpty{IDS_SHEET_NAME_EMPTY, IDS_ERROR_INPUT_CAPTION, MB_ICONWARNING};
inline constexpr WarningBox kChartFieldsEmpty{IDS_CHART_FIELDS_EMPTY, IDS_ERROR_INPUT_CAPTION, MB_ICONWARNING};
inline constexpr WarningBox kInvalidInput{IDS_INVALID_INPUT, IDS_WARNING_CAPTION, MB_OK};
inline constexpr WarningBox kPairsFileFormat{IDS_PAIRS_FILE_FORMAT, 0, MB_OK};
inline constexpr WarningBox kPairsFileUnreadable{IDS_PAIRS_FILE_UNREADABLE, IDS_ERROR_INPUT_CAPTION, MB_ICONWARNING};
inline constexpr WarningBox kPairNotStorable{IDS_PAIR_NOT_STORABLE, IDS_ERROR_INPUT_CAPTION, MB_ICONWARNING};
inline constexpr WarningBox kPropertiesGetError{IDS_PROPERTIES_GET_ERROR, IDS_ERROR_CAPTION, MB_OK};
inline constexpr WarningBox kFileOpenError{IDS_FILE_OPEN_ERROR, IDS_ERROR_CAPTION, MB_OK};
inline constexpr WarningBox kOperationUnavailable{IDS_OPERATION_UNAVAILABLE, IDS_APP_NAME, MB_ICONINFORMATION};
}  // namespace warnings

// Shows the box modally over `owner`, with `argument` in place of the
// text's "%s". Returns MessageBoxW's answer.
int ShowWarning(HWND owner, const WarningBox& box, const std::wstring& argument = {});
