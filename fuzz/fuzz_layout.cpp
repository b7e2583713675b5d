// The bar's layout and the engine's share of the group at extreme sizes: any
// integers lay out without overflow, and a share stays between 0 and the whole.
#include "bar/bar_layout.h"
#include "engine/pair_engine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t v[4] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    const TBarLayout layout = LayOutBar(DesignedBarLayout(), v[0], v[1]);
    (void)LayOutBar(layout, v[1], v[0]);
    (void)BarMetricsFor(v[2], v[3]);
    const std::int32_t share = TPairEngine::Share(v[0], v[1]);
    if (v[1] >= 0 && v[1] <= 100 && v[0] >= 0 && (share < 0 || share > v[0]))
        std::abort();
    return 0;
}
