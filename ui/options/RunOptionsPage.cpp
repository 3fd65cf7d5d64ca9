// The "Run" page: what a run does after an operation fails.
#include "ui/options/OptionsPages.h"

#include "engine/QuorvelOptions.h"
#include "resources/resource.h"
#include "ui/options/OptionsPage.h"

using namespace options_page;

namespace {

// Both buttons are set from the one stored value, so an action that is neither constant leaves
// both unchecked.
void ShowOptions(HWND page, const CQuorvelOptions& options) {
    Check(page, IDC_OPT_ERROR_STOP, options.GetErrorAction() == CQuorvelOptions::kStopOnError);
    Check(page, IDC_OPT_ERROR_CONTINUE, options.GetErrorAction() == CQuorvelOptions::kContinueOnError);
}

bool Apply(HWND page, CQuorvelOptions& options) {
    // Anything but the stop button stores continue, including neither button being checked.
    options.SetErrorAction(IsChecked(page, IDC_OPT_ERROR_STOP) ? CQuorvelOptions::kStopOnError
                                                               : CQuorvelOptions::kContinueOnError);
    // This page never refuses an apply.
    return true;
}

}  // namespace

INT_PTR CALLBACK RunOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // There is no command handler, yet a click still marks the sheet changed through
    // HandlePageMessage.
    static constexpr PageHandlers kHandlers{ShowOptions, Apply, nullptr};
    return HandlePageMessage(kHandlers, page, message, wParam, lParam);
}
