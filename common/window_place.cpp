#include "common/window_place.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t Clamped(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TScreenArea AskedArea(const TWindowPlace& place) {
    const std::int64_t width = std::max<std::int64_t>(place.Width, 1);
    const std::int64_t height = std::max<std::int64_t>(place.Height, 1);
    return {place.Left, place.Top, Clamped(place.Left + width), Clamped(place.Top + height)};
}

TWindowPlace PlaceInsideArea(const TWindowPlace& place, const TScreenArea& area) {
    const std::int64_t areaWidth = std::max<std::int64_t>(std::int64_t{area.Right} - area.Left, 0);
    const std::int64_t areaHeight = std::max<std::int64_t>(std::int64_t{area.Bottom} - area.Top, 0);
    const std::int64_t width = std::min<std::int64_t>(place.Width, areaWidth);
    const std::int64_t height = std::min<std::int64_t>(place.Height, areaHeight);
    // The edge that would end outside comes in first; the near edge wins when
    // both would (a size cut to the area's fills it). A place of no size
    // comes in as its corner point.
    const std::int64_t left = std::max<std::int64_t>(
        area.Left,
        std::min<std::int64_t>(place.Left, area.Right - std::max<std::int64_t>(width, 1)));
    const std::int64_t top = std::max<std::int64_t>(
        area.Top,
        std::min<std::int64_t>(place.Top, area.Bottom - std::max<std::int64_t>(height, 1)));
    return {Clamped(left), Clamped(top), Clamped(width), Clamped(height)};
}
