#include "engine/tileops/span_blend8.h"

#include <algorithm>

#include "engine/pixel/blend_params.h"
#include "engine/rows/row_fill8.h"

namespace tolv {

bool blendSpan8(CImageTile<CImage8>& image, int32_t x0, int32_t x1, int32_t y, uint8_t value, uint8_t opacity)
{
    const int32_t low = std::min(x0, x1);
    const int32_t high = std::max(x0, x1);
    if (y < 0 || y >= image.height() || high < 0 || low >= image.width())
        return false;
    const int32_t from = std::max(low, 0);
    const int32_t to = std::min(high, image.width() - 1);
    const int32_t count = to - from + 1;
    uint8_t* row = image.readRow(from, y, count);
    if (!row)
        return false;
    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = value;
    fillRow8(fill, row, from, count);
    return image.writeRow(from, y, count);
}

} // namespace tolv
