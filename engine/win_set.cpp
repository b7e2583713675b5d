/*
 * Cuts a launcher caption to fit its fixed buffer.
 */
#include "engine/win_set.h"

#include "common/ansi_text.h"

#include <algorithm>

TAppName& TAppName::Assign(std::string_view text) {
    const std::string cut = ansi::CutBytes(text, MaxBytes);
    std::copy(cut.begin(), cut.end(), buf_.begin());
    // A full 16-byte cut puts this at index 16, the last byte.
    buf_[cut.size()] = '\0';
    len_ = cut.size();
    return *this;
}
