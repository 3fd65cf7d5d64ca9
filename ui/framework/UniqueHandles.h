// Owning holders for the user-interface handles the framework keeps: each
// releases its handle with the one call that belongs to it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace detail {

struct MenuCloser {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct ImageListCloser {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct GdiObjectCloser {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

}  // namespace detail

using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, detail::MenuCloser>;
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, detail::ImageListCloser>;
using UniqueGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, detail::GdiObjectCloser>;
