#include "forms/clipboard.h"

#include <cstring>

namespace forms::clipboard {

namespace {
// The clipboard is shared by every program: another may hold it for a moment.
bool OpenWithRetry(HWND owner) {
    for (int i = 0; i < 20; ++i) {
        if (OpenClipboard(owner))
            return true;
        Sleep(5);
    }
    return false;
}

// A movable block holding bytes and then `zeros` zero bytes; null when out of memory.
HGLOBAL BlockOf(const void* data, std::size_t size, std::size_t zeros) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size + zeros);
    if (!mem)
        return nullptr;
    char* p = static_cast<char*>(GlobalLock(mem));
    std::memcpy(p, data, size);
    std::memset(p + size, 0, zeros);
    GlobalUnlock(mem);
    return mem;
}

bool Put(UINT format, HGLOBAL mem) {
    if (!mem)
        return false;
    if (SetClipboardData(format, mem))
        return true;
    GlobalFree(mem);
    return false;
}
} // namespace

bool Clear(HWND owner) {
    if (!OpenWithRetry(owner))
        return false;
    const bool ok = EmptyClipboard() != 0;
    CloseClipboard();
    return ok;
}

std::optional<std::string> Text() {
    if (!OpenWithRetry(nullptr))
        return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            // Copied while locked: the memory belongs to the clipboard.
            text = std::string(p);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

bool SetText(HWND owner, std::string_view text) {
    if (!OpenWithRetry(owner))
        return false;
    EmptyClipboard();
    bool ok = false;
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        char* p = static_cast<char*>(GlobalLock(mem));
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = '\0';
        GlobalUnlock(mem);
        ok = SetClipboardData(CF_TEXT, mem) != nullptr;
        // After a success the system owns the memory; only a refused block is still ours to free.
        if (!ok)
            GlobalFree(mem);
    }
    CloseClipboard();
    return ok;
}

bool SetTextAndRichText(HWND owner, std::u16string_view text, std::string_view rtf) {
    if (!OpenWithRetry(owner))
        return false;
    EmptyClipboard();
    bool ok = Put(CF_UNICODETEXT, BlockOf(text.data(), text.size() * sizeof(char16_t), 2));
    if (ok && !rtf.empty()) {
        static const UINT richText = RegisterClipboardFormatA("Rich Text Format");
        ok = Put(richText, BlockOf(rtf.data(), rtf.size(), 1));
    }
    CloseClipboard();
    return ok;
}

bool HasData() {
    return CountClipboardFormats() > 0;
}

} // namespace forms::clipboard
