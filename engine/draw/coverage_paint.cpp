/*
 * Walks the coverage image and blends the colour into the target pixel by pixel, testing each row
 * and column against the target's bounds.
 */
#include "engine/draw/coverage_paint.h"

#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

// With x = -2, coverage columns 0 and 1 are skipped and column 2 lands on target column 0.
void paintCoverage(CImage32& target, int32_t x, int32_t y, const CImage8& coverage, uint32_t colour)
{
    for (int32_t row = 0; row < coverage.height; ++row) {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= target.height)
            continue;
        for (int32_t column = 0; column < coverage.width; ++column) {
            const int32_t tx = x + column;
            if (tx < 0 || tx >= target.width)
                continue;
            const uint8_t c = coverage.getPixel(column, row);
            if (c != 0)
                target.blendPixelNormal(tx, ty, colour, c);
        }
    }
}

} // namespace tolv
