/*
 * Thin status bar wrappers that pass vectors and strings to the common control's part and text
 * messages through CWindow::SendMessageW.
 */
#include "ui/framework/StatusBar.h"

#include <algorithm>

std::vector<int> CStatusBar::GetParts(int limit) const {
    std::vector<int> edges(static_cast<std::size_t>(limit));
    const LRESULT count = SendMessageW(SB_GETPARTS, static_cast<WPARAM>(limit), reinterpret_cast<LPARAM>(edges.data()));
    // SB_GETPARTS answers the bar's full part count, which can exceed limit: with limit 2 and
    // three parts the count is 3 and the vector is cut to 2.
    edges.resize(static_cast<std::size_t>(std::min<LRESULT>(count, limit)));
    return edges;
}

bool CStatusBar::SetParts(const std::vector<int>& rightEdges) {
    return SendMessageW(SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data())) != FALSE;
}

bool CStatusBar::SetText(int part, const std::wstring& text, UINT drawType) {
    // The part index and drawType share wParam: the part stays in the low byte and the draw flags
    // are ORed above it.
    return SendMessageW(SB_SETTEXTW, static_cast<WPARAM>(part) | drawType, reinterpret_cast<LPARAM>(text.c_str())) !=
           FALSE;
}
