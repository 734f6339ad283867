#pragma once

#include <cstdint>

namespace tolv {

// 65536 colours of a gradient, entry 0 its start and 65535 its end; allocated on the first build
// and kept between builds. The ramp builds use the opacity.
struct TGradientTable {
    static constexpr int32_t kEntries = 65536;

    uint32_t* table = nullptr;
    uint32_t colour = 0;
    int32_t opacity = 255;

    TGradientTable() = default;
    ~TGradientTable() { release(); }
    TGradientTable(const TGradientTable&) = delete;
    TGradientTable& operator=(const TGradientTable&) = delete;

    // Entry i is the first colour with the second blended over it at int(i / 65536 x opacity).
    // False when the table cannot be allocated (the record then has none).
    bool buildTwoColor(uint32_t first, uint32_t second);
    // Frees the table and allocates a new one; false (and no table) when memory is short.
    bool reallocate();
    void release();
};

} // namespace tolv
