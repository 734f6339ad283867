/*
 * Blends a gradient into a plain or a tiled 32-bit image by looking up each pixel's colour in a
 * prebuilt table. Both public functions run the same row loop; the small width and height
 * overloads hide that one image type has size fields and the other has methods. The geometry is
 * prepared once per call, then supplies a table index per pixel.
 */
#include "engine/colour/gradient_table_draw.h"

namespace tolv {

namespace {

int32_t gradientTableWidth(const CImage32& image)
{
    return image.width;
}

int32_t gradientTableHeight(const CImage32& image)
{
    return image.height;
}

int32_t gradientTableWidth(const CImageTile<CImage32>& image)
{
    return image.width();
}

int32_t gradientTableHeight(const CImageTile<CImage32>& image)
{
    return image.height();
}

template <class Image>
bool gradientTableBlend(Image& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX, int32_t maskY,
                        const TGradientParam& param, const TGradientTable& table, ProgressCallback progress)
{
    CGradientGeometry geometry;
    // Checked before any pixel is touched, so a false from here leaves the image as it was.
    if (!table.table || !geometry.prepare(param))
        return false;
    TRect area;
    // The mask offsets are added to image coordinates, so clipping the rectangle does not shift
    // the mask.
    intersectRect(area, rect, TRect(0, 0, gradientTableWidth(image), gradientTableHeight(image)));
    for (int32_t row = 0; row < area.h; ++row) {
        const int32_t y = area.y + row;
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const uint8_t level = mask ? mask->getPixel8(x + maskX, y + maskY) : 255;
            // Zero coverage skips the index computation as well as the blend.
            if (level != 0)
                image.blendPixel(x, y, table.table[geometry.indexAt(x, y)], level);
        }
        // Reported after the row is blended: a stop keeps the finished rows, and an area without
        // rows returns true with no report.
        if (!reportProgress(progress, row + 1, area.h))
            return false;
    }
    return true;
}

} // namespace

bool drawGradientWithTable(CImage32& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX,
                           int32_t maskY, const TGradientParam& param, const TGradientTable& table,
                           ProgressCallback progress)
{
    return gradientTableBlend(image, mask, rect, maskX, maskY, param, table, progress);
}

bool drawGradientWithTable(CImageTile<CImage32>& image, const CImageTile<CImage8>* mask, const TRect& rect,
                           int32_t maskX, int32_t maskY, const TGradientParam& param, const TGradientTable& table,
                           ProgressCallback progress)
{
    return gradientTableBlend(image, mask, rect, maskX, maskY, param, table, progress);
}

} // namespace tolv
