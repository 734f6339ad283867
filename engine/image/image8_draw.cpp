/*
 * Draws horizontal runs by checking the row, filling in a TRowFill and handing it to the row
 * fillers.
 */
#include "engine/image/image8.h"

#include "engine/geometry/run_clip.h"
#include "engine/rows/row_fill8.h"

namespace tolv {

bool CImage8::drawHLine(int32_t x1, int32_t x2, int32_t y, uint8_t value, uint8_t opacity)
{
    int32_t first = 0;
    int32_t count = 0;
    if (!rowInside(y) || !clipRun(x1, x2, width, first, count))
        return false;
    TRowFill fill;
    fill.op = FillOp::normalKeepAlpha;
    fill.opacity = opacity;
    fill.value = value;
    fillRow8(fill, rowWrite(y), first, count);
    return true;
}

bool CImage8::drawHSpanAA(double x1, double x2, int32_t y, uint8_t value, uint8_t opacity)
{
    if (!rowInside(y))
        return false;
    TRowFill fill;
    fill.opacity = opacity;
    fill.value = value;
    // Takes the unclipped ends and the width, so a span beside the image still returns true,
    // unlike a missed run in drawHLine.
    fillRowAA8(fill, rowWrite(y), width, x1, x2);
    return true;
}

} // namespace tolv
