/*
 * Fills the main window's tool bar from a fixed table of buttons and separators. LoadButtons
 * rebuilds the buttons, their labels and the image list from the chosen resource module, and it
 * can be called again after a language change. SetRunning switches Run and Stop, and OnNotify
 * gives each button's tip from the string whose id equals its command.
 */
#include "ui/mainframe/QuorvelToolBar.h"

#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"

#include <iterator>

namespace {

// Pixels of this colour in the bitmap are drawn transparent.
constexpr COLORREF kMaskColour = RGB(0xC0, 0xC0, 0xC0);
constexpr int kImageSize = 16;

struct ButtonSpec {
    int image;  // -1: separator
    UINT command;
    UINT label;
};

// Buttons appear in this order, separators included; each image index selects a picture within the
// IDB_TOOLBAR strip.
constexpr ButtonSpec kButtons[] = {
    {-1, 0, 0},
    {TOOLBAR_IMAGE_NEW, IDM_PROJECT_NEW, IDS_LABEL_NEW},
    {TOOLBAR_IMAGE_OPEN, IDM_PROJECT_OPEN, IDS_LABEL_OPEN},
    {TOOLBAR_IMAGE_SAVE, IDM_PROJECT_SAVE, IDS_LABEL_SAVE},
    {-1, 0, 0},
    {TOOLBAR_IMAGE_RUN, IDM_RUN, IDS_LABEL_RUN},
    {TOOLBAR_IMAGE_STOP, IDM_STOP, IDS_LABEL_STOP},
    {-1, 0, 0},
    {TOOLBAR_IMAGE_EXIT, IDM_PROJECT_EXIT, IDS_LABEL_EXIT},
};

}  // namespace

// TB_BUTTONSTRUCTSIZE must reach the control before any button is added. CCM_SETVERSION 5 asks for
// the version 5 behaviour of the common controls.
bool CQuorvelToolBar::CreateToolBar(CWindow* owner) {
    if (!owner || !owner->GetHandle()) return false;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS;
    if (!CreateEx(0, TOOLBARCLASSNAMEW, L"", kStyle, 0, 0, 100, 200, owner, nullptr, owner->GetInstance(), nullptr))
        return false;
    SendMessageW(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SendMessageW(CCM_SETVERSION, 5);
    return true;
}

// LoadStringW writes at most 160 characters, the null included, into the zeroed buffer, so the
// nulls that follow the text close the list. An empty text from the language module falls back to
// the program's own string. The call returns the index of the added string.
int CQuorvelToolBar::AddString(HINSTANCE module, UINT stringId) {
    // The list of strings TB_ADDSTRINGW takes ends with an empty one.
    wchar_t text[160 + 1] = L"";
    LoadStringW(module, stringId, text, 160);
    if (!text[0]) LoadStringW(GetProgramModule(), stringId, text, 160);
    return static_cast<int>(SendMessageW(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text)));
}

// The returned value is the index of the first added image.
int CQuorvelToolBar::AddBitmap(int count, UINT bitmapId) {
    TBADDBITMAP bitmap{GetResourceModule(), bitmapId};
    return static_cast<int>(SendMessageW(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&bitmap)));
}

void CQuorvelToolBar::LoadImages(LPARAM lParam, WPARAM wParam) { SendMessageW(TB_LOADIMAGES, wParam, lParam); }

// Deleting at index 0 as many times as there are buttons empties the tool bar before it is filled
// again.
void CQuorvelToolBar::LoadButtons(HINSTANCE module) {
    for (auto count = SendMessageW(TB_BUTTONCOUNT); count > 0; --count) SendMessageW(TB_DELETEBUTTON, 0);
    const LRESULT extended = SendMessageW(TB_GETEXTENDEDSTYLE);
    SendMessageW(TB_SETEXTENDEDSTYLE, 0, extended | TBSTYLE_EX_DRAWDDARROWS);

    // Zeroed entries leave the separators with no image, command or text.
    TBBUTTON buttons[std::size(kButtons)]{};
    for (std::size_t index = 0; index < std::size(kButtons); ++index) {
        const ButtonSpec& spec = kButtons[index];
        TBBUTTON& button = buttons[index];
        if (spec.image < 0) {
            button.fsStyle = BTNS_SEP;
            continue;
        }
        button.iBitmap = spec.image;
        button.idCommand = static_cast<int>(spec.command);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
        button.iString = AddString(module, spec.label);
    }

    // The old image list goes only after the tool bar holds the new one.
    HINSTANCE pictures = FindResourceModule(IDB_TOOLBAR, reinterpret_cast<LPCWSTR>(RT_BITMAP)) == module
                             ? module
                             : GetProgramModule();
    // The images are 16 pixels wide, and the list grows by one image at a time.
    UniqueImageList images(ImageList_LoadImageW(pictures, MAKEINTRESOURCEW(IDB_TOOLBAR), kImageSize, 1, kMaskColour,
                                                IMAGE_BITMAP, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    SendMessageW(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
    images_ = std::move(images);

    SendMessageW(TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
    SendMessageW(TB_SETBITMAPSIZE, 0, MAKELPARAM(kImageSize, kImageSize));
    SendMessageW(TB_AUTOSIZE);
    SendMessageW(TB_SETSTYLE, 0, SendMessageW(TB_GETSTYLE) | TBSTYLE_FLAT);
    // A new set of buttons starts idle, with Run enabled and Stop disabled.
    SetRunning(false);
}

// A nonzero low word enables a button, so Run and Stop are always in opposite states.
void CQuorvelToolBar::SetRunning(bool running) {
    SendMessageW(TB_ENABLEBUTTON, IDM_RUN, MAKELPARAM(!running, 0));
    SendMessageW(TB_ENABLEBUTTON, IDM_STOP, MAKELPARAM(running, 0));
}

// The tip's idFrom is the button's command id and is used as the string id. The text is copied
// into tip_ because lpszText must still be valid after the handler returns; a longer text is cut
// to the size of tip_.
LRESULT CQuorvelToolBar::OnNotify(WPARAM, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only the tool bar's own tips: other windows' tips carry texts of their own.
    const auto tips = reinterpret_cast<HWND>(SendMessageW(TB_GETTOOLTIPS));
    if (header && header->code == TTN_GETDISPINFOW && header->hwndFrom == tips) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const std::wstring text = LoadResourceString(static_cast<UINT>(header->idFrom));
        lstrcpynW(tip_, text.c_str(), static_cast<int>(std::size(tip_)));
        info->lpszText = tip_;
    }
    return 1;
}
