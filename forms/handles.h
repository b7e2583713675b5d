/*
 * One template holds a handle and closes it when the holder goes; a traits type tells it which
 * values are real handles and how to close them. Ownership moves but is never copied, so a handle
 * has one holder at a time.
 */
#pragma once
// Owning wrappers for the handles the system hands out. A handle that is only
// borrowed is kept as a plain HWND/HFONT and named so at its declaration.
#include <windows.h>

#include <utility>

namespace forms {

template <typename H, typename Traits> class TUniqueHandle {
  public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(H h) : h_(h) {}
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    TUniqueHandle(TUniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    TUniqueHandle& operator=(TUniqueHandle&& o) noexcept {
        if (this != &o)
            Reset(std::exchange(o.h_, H{}));
        return *this;
    }
    ~TUniqueHandle() { Reset(); }

    H Get() const { return h_; }
    explicit operator bool() const { return Traits::Valid(h_); }
    // Closes the old handle before taking h. Passing the handle already held would leave a closed
    // one here.
    void Reset(H h = H{}) {
        if (Traits::Valid(h_))
            Traits::Close(h_);
        h_ = h;
    }
    // The caller must close the returned handle; this object is left empty.
    H Release() { return std::exchange(h_, H{}); }

  private:
    H h_{};
};

struct GdiTraits {
    static bool Valid(HGDIOBJ h) { return h != nullptr; }
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct MenuTraits {
    static bool Valid(HMENU h) { return h != nullptr; }
    static void Close(HMENU h) { DestroyMenu(h); }
};
struct IconTraits {
    static bool Valid(HICON h) { return h != nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};
struct FileTraits {
    // CreateFile reports failure with INVALID_HANDLE_VALUE, other calls with null. Handles of
    // FindFirstFile do not belong here: they need FindClose.
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};

using TUniqueFont = TUniqueHandle<HFONT, GdiTraits>;
using TUniqueBrush = TUniqueHandle<HBRUSH, GdiTraits>;
using TUniqueMenu = TUniqueHandle<HMENU, MenuTraits>;
using TUniqueIcon = TUniqueHandle<HICON, IconTraits>;
using TUniqueFile = TUniqueHandle<HANDLE, FileTraits>;

} // namespace forms
