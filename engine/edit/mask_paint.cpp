/*
 * Lays one paint through a canvas-sized coverage mask over a layer's pixels. The layer version
 * only unpacks the images and the offset; the image version picks the image by kind and supplies a
 * painter for one row. A shared walker clips the area, fetches the matching rows, calls the
 * painter and writes the result back. Mask, selection and area are in canvas coordinates, the
 * image in layer coordinates, which are canvas minus offset.
 */
#include "engine/edit/mask_paint.h"

#include <algorithm>

#include "engine/document/manga_layer.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/rows/pixel_traits.h"

namespace tolv {

namespace {

uint8_t maskPaintCoverage(uint8_t m, const uint8_t* selection, int32_t x)
{
    // Without a selection the mask byte stands as it is. Otherwise the product rounds down: mask
    // 200 under selection 128 gives 25600 / 255 = 100.
    if (!selection)
        return m;
    const uint32_t s = selection[x];
    return s == 255 ? m : uint8_t(s * m / 255u);
}

// rowPaint(mask row, selection row or null, layer row buffer, first canvas x, first layer x,
// count) on every canvas row of the area over the layer image.
template <class TileImage, class RowPaint>
void paintMaskRows(CImageTile<TileImage>& target, int32_t ofsx, int32_t ofsy, CImageTile<CImage8>& mask,
                   const TRect& area, CImageTile<CImage8>* selection, RowPaint rowPaint)
{
    // The clip runs in 64 bits so that position plus size cannot overflow. With area x 10 and
    // width 50, offset 30, image width 100 and mask width 45, x0 is 30 and x1 is 45: 15 pixels,
    // starting at layer column 0.
    const int64_t x0 = std::max<int64_t>({area.x, ofsx, 0});
    const int64_t x1 = std::min<int64_t>({int64_t(area.x) + area.w, int64_t(ofsx) + target.width(), mask.width()});
    const int64_t y0 = std::max<int64_t>({area.y, ofsy, 0});
    const int64_t y1 = std::min<int64_t>({int64_t(area.y) + area.h, int64_t(ofsy) + target.height(), mask.height()});
    if (x1 <= x0 || y1 <= y0)
        return;
    const int32_t n = int32_t(x1 - x0);
    const int32_t cx = int32_t(x0);
    const int32_t lx = int32_t(x0 - ofsx);
    for (int64_t y = y0; y < y1; ++y) {
        const int32_t cy = int32_t(y);
        const int32_t ly = int32_t(y - ofsy);
        if (!mask.rowHasContent(cx, cy, n) || (selection && !selection->rowHasContent(cx, cy, n)))
            continue;
        // The painters index these rows by absolute column, m[x + i] and row[lx + i], not from the
        // start of the run.
        const uint8_t* m = mask.readRow(cx, cy, n);
        const uint8_t* s = selection ? selection->readRow(cx, cy, n) : nullptr;
        auto* row = target.readRow(lx, ly, n);
        if (!m || !row || (selection && !s))
            continue;
        rowPaint(m, s, row, cx, lx, n);
        target.writeRow(row, lx, ly, n - 1);
    }
    target.collapseUniformTilesIn(TRect(lx, int32_t(y0 - ofsy), n, int32_t(y1 - y0)));
}

} // namespace

void paintMaskIntoLayer(CMangaLayer& layer, CImageTile<CImage8>& mask, const TRect& area,
                        CImageTile<CImage8>* selection, const TMaskPaint& paint)
{
    paintMaskIntoImages(layer.kind, layer.image32, layer.image8, layer.image1, layer.attributes.ofsx,
                        layer.attributes.ofsy, mask, area, selection, paint);
}

void paintMaskIntoImages(int32_t kind, CImageTile<CImage32>& image32, CImageTile<CImage8>& image8,
                         CImageTile<CImage1>& image1, int32_t ofsx, int32_t ofsy, CImageTile<CImage8>& mask,
                         const TRect& area, CImageTile<CImage8>* selection, const TMaskPaint& paint)
{
    if (kind == CMangaLayer::kind32) {
        TLayerBlend blend;
        blend.op = paint.op32;
        // The strength comes from the mask and selection bytes alone.
        blend.opacity = 255;
        blend.color = paint.colour;
        paintMaskRows(image32, ofsx, ofsy, mask, area, selection,
                      [&blend](const uint8_t* m, const uint8_t* s, uint32_t* row, int32_t x, int32_t lx, int32_t n) {
                          if (s)
                              blendRowByModeMasked(blend, m, x, row, lx, n, s);
                          else
                              blendRowByMode(blend, m, x, row, lx, n);
                      });
    } else if (kind == CMangaLayer::kind8) {
        paintMaskRows(image8, ofsx, ofsy, mask, area, selection,
                      [&paint](const uint8_t* m, const uint8_t* s, uint8_t* row, int32_t x, int32_t lx, int32_t n) {
                          const uint32_t ink = paint.ink;
                          for (int32_t i = 0; i < n; ++i) {
                              const uint32_t c = maskPaintCoverage(m[x + i], s, x + i);
                              if (c == 0)
                                  continue;
                              // Removal stops at 0 instead of wrapping. Blending rounds down: ink
                              // 200 at coverage 100 over 50 gives (155 x 50 + 200 x 100) / 255 =
                              // 108.
                              uint8_t& d = row[lx + i];
                              if (paint.removeInk)
                                  d = uint8_t(d > c ? d - c : 0);
                              else
                                  d = c == 255 ? uint8_t(ink) : uint8_t(((255u - c) * d + ink * c) / 255u);
                          }
                      });
    } else if (kind == CMangaLayer::kind1) {
        paintMaskRows(image1, ofsx, ofsy, mask, area, selection,
                      [&paint](const uint8_t* m, const uint8_t* s, uint8_t* row, int32_t x, int32_t lx, int32_t n) {
                          // Mask and selection are tested separately, not multiplied: 200 and 130
                          // paint the pixel, although their scaled product would be 101.
                          for (int32_t i = 0; i < n; ++i)
                              if (m[x + i] >= 128 && (!s || s[x + i] >= 128))
                                  TPixel1Traits::write(row, lx + i, paint.bit);
                      });
    }
}

} // namespace tolv
