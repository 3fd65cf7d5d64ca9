// The check-box-and-value pattern on a real dialog: boxes shown from the
// flag bits, values enabled with their boxes, and OK's flags.
#include "CheckedValueTestIds.h"
#include "dialogs/CheckedValue.h"
#include "ui/framework/Dialog.h"
#include "ui/support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

using uitest::IsChecked;
using uitest::IsEnabled;

// Two of these bits are handled by the dialog's attributes; no attribute owns kNotOurs, which
// shows that OK leaves foreign bits alone.
constexpr unsigned kBold = 0x1;
constexpr unsigned kSize = 0x4;
constexpr unsigned kNotOurs = 0x100;

// A minimal dialog holding two check-box-and-value attributes; Flags carries the bits in, and
// after OK carries the collected bits out.
class CCheckedValuesDialog : public CDialog {
public:
    explicit CCheckedValuesDialog(unsigned flags) : CDialog(IDD_CHECKED_VALUES, nullptr), Flags(flags) {}
    unsigned Flags;

protected:
    INT_PTR OnInitDialog(WPARAM, LPARAM) override {
        // Each attribute binds to its check box and value controls on this dialog.
        for (CCheckedValue& attribute : attributes_) attribute.Attach(*this);
        return 1;
    }
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override {
        // Each box is checked from its bit in Flags, and its value is enabled along with it.
        for (CCheckedValue& attribute : attributes_) attribute.Show(Flags);
        return CDialog::InitValues(wParam, lParam);
    }
    INT_PTR OnCommand(WPARAM wParam, LPARAM) override {
        // The first attribute that claims the command's control id handles it; anything else falls
        // through to OK and Cancel.
        for (CCheckedValue& attribute : attributes_)
            if (attribute.OnCommand(LOWORD(wParam))) return 1;
        return RouteOkCancel(wParam);
    }
    int OnOK() override {
        // CollectFlags starts from Flags, so bits that no attribute owns survive; with the clicks
        // below, 0x101 becomes 0x104.
        Flags = CCheckedValue::CollectFlags(Flags, attributes_);
        return EndModal(1);
    }

private:
    CCheckedValue attributes_[2] = {CCheckedValue(IDC_BOLD_CHECK, IDC_BOLD_VALUE, kBold),
                                    CCheckedValue(IDC_SIZE_CHECK, IDC_SIZE_VALUE, kSize)};
};

}  // namespace

TEST(CheckedValue, BoxesFollowTheBitsValuesFollowTheBoxesAndOkKeepsOtherBits) {
    CCheckedValuesDialog dialog(kBold | kNotOurs);
    const DWORD uiThread = GetCurrentThreadId();
    bool boldShown = false, boldValueEnabled = false, sizeShown = true, sizeValueEnabled = true;
    bool sizeValueEnabledAfterClick = false, boldValueEnabledAfterClick = true;
    uitest::CDriverThread driver([&] {
        HWND window = uitest::WaitForThreadWindow(uiThread, L"Checked values");
        if (!window) return;
        boldShown = IsChecked(window, IDC_BOLD_CHECK);
        boldValueEnabled = IsEnabled(window, IDC_BOLD_VALUE);
        sizeShown = IsChecked(window, IDC_SIZE_CHECK);
        sizeValueEnabled = IsEnabled(window, IDC_SIZE_VALUE);
        // BM_CLICK toggles each box as a user click would, turning size on and bold off.
        SendMessageW(GetDlgItem(window, IDC_SIZE_CHECK), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(window, IDC_BOLD_CHECK), BM_CLICK, 0, 0);
        sizeValueEnabledAfterClick = IsEnabled(window, IDC_SIZE_VALUE);
        boldValueEnabledAfterClick = IsEnabled(window, IDC_BOLD_VALUE);
        uitest::PressButton(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(boldShown);
    EXPECT_TRUE(boldValueEnabled);
    EXPECT_FALSE(sizeShown);
    EXPECT_FALSE(sizeValueEnabled);
    EXPECT_TRUE(sizeValueEnabledAfterClick);
    EXPECT_FALSE(boldValueEnabledAfterClick);
    // kBold was cleared, kSize was set and kNotOurs was kept.
    EXPECT_EQ(dialog.Flags, kSize | kNotOurs);
}
