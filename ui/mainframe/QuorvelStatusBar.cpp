/*
 * Sets up and updates the main window's status bar. SetupParts fixes the texts and then lays the
 * parts out over the owner's width, and ResizeParts repeats that layout on every owner WM_SIZE.
 * While a run lasts, ShowProgress replaces the left text, and ShowVersion puts the version message
 * back.
 */
#include "ui/mainframe/QuorvelStatusBar.h"

#include "automation/ExcelIdentity.h"
#include "automation/VersionMessages.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "util/Text.h"

// No owner is given yet; CreateStatusBar supplies the owner window.
CQuorvelStatusBar::CQuorvelStatusBar() : CStatusBar(IDC_STATUSBAR, nullptr) {}

// The zero size is only a starting value; the control places itself when it gets WM_SIZE.
bool CQuorvelStatusBar::CreateStatusBar(CWindow* owner) {
    if (!owner || !owner->GetHandle()) return false;
    const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_STATUSBAR));
    return CreateEx(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, owner, id, owner->GetInstance(),
                    nullptr);
}

// The module argument is not used: both texts come through LoadResourceString or a constant. The
// starting edges only set the number of parts before they are resized.
void CQuorvelStatusBar::SetupParts(HINSTANCE) {
    SetParts({50, 90});
    SetText(1, kWebAddress);
    RECT client{};
    if (GetOwner() && GetOwner()->GetClientRect(&client))
        ResizeParts(SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
    ShowVersion();
}

// WM_SIZE is forwarded first so that the control moves to the owner's new edge. Each edge is
// width×(i+1)/count; for a width of 800 and two parts that gives 400 and 800, so the last part
// always ends at the right edge.
void CQuorvelStatusBar::ResizeParts(WPARAM wParam, LPARAM lParam) {
    SendMessageW(WM_SIZE, wParam, lParam);
    std::vector<int> edges = GetParts(kMaxParts);
    const double width = LOWORD(lParam);
    const auto count = static_cast<double>(edges.size());
    for (std::size_t part = 0; part < edges.size(); ++part)
        edges[part] = static_cast<int>(width * static_cast<double>(part + 1) / count);
    if (!edges.empty()) SetParts(edges);
}

void CQuorvelStatusBar::ShowProgress(int file, int count) {
    SetText(0, FormatText(LoadResourceString(IDS_RUN_PROGRESS).c_str(), file, count));
}

void CQuorvelStatusBar::ShowVersion() {
    SetText(0, LoadResourceString(VersionMessageFor(StoredExcelVersion()).stringId));
}
