#include "engine/colour/gradient_table_draw.h"

namespace tolv {

bool drawGradientWithTable(CImage32& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX,
                           int32_t maskY, const TGradientParam& param, const TGradientTable& table,
                           ProgressCallback progress)
{
    CGradientGeometry geometry;
    if (!table.table || !geometry.prepare(param))
        return false;
    TRect area;
    intersectRect(area, rect, TRect(0, 0, image.width, image.height));
    for (int32_t row = 0; row < area.h; ++row) {
        const int32_t y = area.y + row;
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const uint8_t level = mask ? mask->getPixel8(x + maskX, y + maskY) : 255;
            if (level != 0)
                image.blendPixel(x, y, table.table[geometry.indexAt(x, y)], level);
        }
        if (!reportProgress(progress, row + 1, area.h))
            return false;
    }
    return true;
}

} // namespace tolv
