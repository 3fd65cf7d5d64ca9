#include "dialogs/WarningBox.h"

#include "ui/framework/ResourceModule.h"

int ShowWarning(HWND owner, const WarningBox& box, const std::wstring& argument) {
    std::wstring text = LoadResourceString(box.textId);
    // The argument goes in as it is: no format of ours reads what it holds.
    if (const std::size_t marker = text.find(L"%s"); marker != std::wstring::npos)
        text.replace(marker, 2, argument);
    const std::wstring caption = box.captionId ? LoadResourceString(box.captionId) : std::wstring();
    return MessageBoxW(owner, text.c_str(), caption.c_str(), box.type);
}
