#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"

namespace tolv {

// Options of the polygon fills; result grows to cover every pixel a fill touched.
struct TFillParam {
    uint32_t quality = 1;    // 4 x quality sample rows per pixel row
    uint8_t antialias = 0;   // fractional span ends
    uint8_t supersample = 0; // several sample rows per pixel row
    TRect result;
    // When not null, rows outside it are left as they are, and a fill with sample rows leaves the
    // columns outside it too; every pixel inside is what the whole fill gives it.
    TRect clip;
    // When raised (a script's time budget ran out), the scan fills stop at the next row and return false
    // with the rows drawn so far in result; null fills to the end.
    CWorkCancel* cancel = nullptr;

    int32_t getQuality() const { return int32_t(quality); }
    // Held to 1..4.
    void setQuality(int32_t q) { quality = uint32_t(q < 1 ? 1 : q > 4 ? 4 : q); }
};

} // namespace tolv
