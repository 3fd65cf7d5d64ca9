/*
 * Builds and runs the modal options property sheet. It has three pages, each taking its template,
 * title and procedure from the given module, and all of them point at the same options record. The
 * sheet callback adds a system menu to the sheet's template before the window is created. Once the
 * sheet exists, the callback swaps its window procedure, parking the original in a window
 * property. The first show then centres the sheet and puts the original procedure back.
 */
#include "ui/options/OptionsSheet.h"

#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/framework/Window.h"
#include "ui/options/OptionsPages.h"

#include <commctrl.h>
#include <prsht.h>

#include <iterator>
#include <string>

namespace {

// The sheet window's own procedure, kept while ours stands in for it.
constexpr wchar_t kOriginalProcProperty[] = L"Quorvel.OptionsSheet.WndProc";

// Stands in for the sheet's procedure until the sheet is first shown: then it
// centres the sheet over its parent and puts the original procedure back.
LRESULT CALLBACK CentreOnFirstShowProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read on every message, because this procedure keeps no state of its own.
    auto original = reinterpret_cast<WNDPROC>(GetPropW(sheet, kOriginalProcProperty));
    if (message == WM_SHOWWINDOW && wParam) {
        CWindow::CentreWindow(sheet, false);
        // The original procedure handles the show first, then the subclass is removed, so later
        // messages go straight to the sheet.
        const LRESULT result = CallWindowProcW(original, sheet, message, wParam, lParam);
        SetWindowLongPtrW(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(sheet, kOriginalProcProperty);
        return result;
    }
    return CallWindowProcW(original, sheet, message, wParam, lParam);
}

// The head of an extended dialog template (DLGTEMPLATEEX, which the SDK
// headers do not declare).
struct DialogTemplateExHead {
    // An extended template begins with version 1 and signature 0xFFFF. These two words are what
    // tells the two layouts apart.
    WORD dlgVer;     // 1
    WORD signature;  // 0xFFFF
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
};

// The style of an in-memory dialog template, in either template layout.
DWORD& TemplateStyle(LPARAM dialogTemplate) {
    auto* extended = reinterpret_cast<DialogTemplateExHead*>(dialogTemplate);
    // A template without that head is read as a classic DLGTEMPLATE, whose style is its first
    // field.
    if (extended->dlgVer == 1 && extended->signature == 0xFFFF) return extended->style;
    return reinterpret_cast<DLGTEMPLATE*>(dialogTemplate)->style;
}

int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam) {
    if (message == PSCB_PRECREATE) {
        // At PSCB_PRECREATE, lParam points at the sheet's in-memory template. Setting WS_SYSMENU
        // there gives the sheet window a system menu.
        TemplateStyle(lParam) |= WS_SYSMENU;
    } else if (message == PSCB_INITIALIZED) {
        const LONG_PTR original = GetWindowLongPtrW(sheet, GWLP_WNDPROC);
        // The property is set before the procedure is swapped, so CentreOnFirstShowProc finds the
        // original from its first message.
        SetPropW(sheet, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
        SetWindowLongPtrW(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CentreOnFirstShowProc));
    }
    return 0;
}

}  // namespace

INT_PTR ShowOptionsSheet(HINSTANCE module, HWND parent, CQuorvelOptions& options) {
    struct Page {
        int templateId;
        int titleId;
        DLGPROC procedure;
    };
    static constexpr Page kPages[] = {
        {IDD_OPTIONS_SAVE, IDS_OPTIONS_PAGE_SAVE, SaveOptionsPageProc},
        {IDD_OPTIONS_TEXT_PARSE, IDS_OPTIONS_PAGE_TEXT_PARSE, TextParseOptionsPageProc},
        {IDD_OPTIONS_RUN, IDS_OPTIONS_PAGE_RUN, RunOptionsPageProc},
    };
    // The titles are kept in this array because pszTitle points into them, and they must outlive
    // PropertySheetW.
    std::wstring titles[std::size(kPages)];
    PROPSHEETPAGEW pages[std::size(kPages)]{};
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        titles[i] = LoadResourceString(kPages[i].titleId);
        pages[i].dwSize = sizeof(PROPSHEETPAGEW);
        pages[i].dwFlags = PSP_USETITLE;
        pages[i].hInstance = module;
        pages[i].pszTemplate = MAKEINTRESOURCEW(kPages[i].templateId);
        pages[i].pfnDlgProc = kPages[i].procedure;
        pages[i].pszTitle = titles[i].c_str();
        // Every page gets the same record, so each page's Apply writes into the one passed in.
        pages[i].lParam = reinterpret_cast<LPARAM>(&options);
    }
    const std::wstring caption = LoadResourceString(IDS_OPTIONS_CAPTION);
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    // PSH_USECALLBACK makes the sheet call SheetCallback. PSH_USEICONID reads pszIcon as a
    // resource identifier in hInstance.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USEICONID | PSH_USECALLBACK;
    header.hwndParent = parent;
    header.hInstance = module;
    header.pszIcon = MAKEINTRESOURCEW(IDI_QUORVEL);
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(std::size(pages));
    header.ppsp = pages;
    header.pfnCallback = SheetCallback;
    // Blocks until the sheet closes. Any Apply has already written into options by then.
    return PropertySheetW(&header);
}
