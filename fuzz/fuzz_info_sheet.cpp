// What Peekpad shows of a file from outside: the closing notice of a part
// shown, the information sheet's cells, stamps and currency, for any sizes,
// dates and locale texts.
#include "viewer/info_sheet.h"
#include "viewer/shown_part.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t n[2] = {};
    std::int32_t stamp[6] = {};
    const std::size_t head = sizeof n + sizeof stamp;
    if (size < head)
        return 0;
    std::memcpy(n, data, sizeof n);
    std::memcpy(stamp, data + sizeof n, sizeof stamp);
    const std::string_view rest(reinterpret_cast<const char*>(data) + head, size - head);
    (void)ShownPartNote(n[0], n[1]);
    (void)GroupedDigits(n[0]);
    (void)sheet::AttributeCells(static_cast<std::uint32_t>(n[1]));
    const TStamp t{stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5]};
    const std::size_t half = rest.size() / 2;
    (void)sheet::StampText(sheet::DosRound(t), rest.substr(0, half), rest.substr(half));
    (void)sheet::DropCurrencySign(rest);
    return 0;
}
