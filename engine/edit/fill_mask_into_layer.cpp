#include "engine/edit/fill_mask_into_layer.h"

#include <algorithm>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/selection_in_force.h"
#include "engine/history/manga_undo.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/blend_row_by_mode.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_traits.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Coverage of the colour at one pixel: the mask byte, scaled by the selection byte when a
// selection limits the fill.
uint8_t maskFillCoverage(uint8_t m, const uint8_t* selection, int32_t x)
{
    if (!selection)
        return m;
    const uint32_t s = selection[x];
    return s == 255 ? m : uint8_t(s * m / 255u);
}

// The shared frame: the active layer of the depth, its record, then rowFill(mask row, selection
// row or null, layer row buffer, first canvas x, first layer x, count) on every canvas row of
// the mask's tile bounds that has mask content (and selection content) over the layer.
template <class TileImage, class RowFill>
TRect fillMaskFrame(TRect& out, int32_t kind, CImageTile<TileImage> CMangaLayer::*image, CImageTile<CImage8>& mask,
                    CMangaDocument& document, CMangaUndo& undo, std::string name, RowFill rowFill)
{
    out = TRect();
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer || layer->kind != kind)
        return out;
    CImageTile<TileImage>& target = layer->*image;
    CMangaSelection* selection = document.activeSelectionMask();
    if (!isSelectionLimiting(selection))
        selection = nullptr;
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;

    const TRect area = mask.getTileBounds();
    if (area.isNull())
        return out;
    TRect changed(area.x - ofsx, area.y - ofsy, area.w, area.h);
    if (selection) {
        TRect bounds = selection->mask.getTileBounds();
        bounds.x -= ofsx;
        bounds.y -= ofsy;
        intersectRect(changed, changed, bounds);
    }
    if (changed.isNull())
        return out;
    const int32_t index = document.getActiveIndex();
    if constexpr (CImageTile<TileImage>::isDepth32)
        undo.pushRegion32(target, changed, index, std::move(name));
    else if constexpr (CImageTile<TileImage>::isDepth8)
        undo.pushRegion8(target, changed, index, std::move(name));
    else
        undo.pushRegion1(target, changed, index, std::move(name));

    const int64_t x0 = std::max<int64_t>({area.x, ofsx, 0});
    const int64_t x1 = std::min<int64_t>({int64_t(area.x) + area.w, int64_t(ofsx) + target.width(), mask.width()});
    const int64_t y0 = std::max<int64_t>({area.y, ofsy, 0});
    const int64_t y1 = std::min<int64_t>({int64_t(area.y) + area.h, int64_t(ofsy) + target.height(), mask.height()});
    if (x1 > x0 && y1 > y0) {
        const int32_t n = int32_t(x1 - x0);
        for (int64_t y = y0; y < y1; ++y) {
            const int32_t cy = int32_t(y);
            if (!mask.rowHasContent(int32_t(x0), cy, n))
                continue;
            if (selection && !selection->mask.rowHasContent(int32_t(x0), cy, n))
                continue;
            const uint8_t* m = mask.readRow(int32_t(x0), cy, n);
            const uint8_t* s = selection ? selection->mask.readRow(int32_t(x0), cy, n) : nullptr;
            auto* row = target.readRow(int32_t(x0 - ofsx), int32_t(y - ofsy), n);
            if (!m || !row || (selection && !s))
                continue;
            rowFill(m, s, row, int32_t(x0), int32_t(x0 - ofsx), n);
            target.writeRow(row, int32_t(x0 - ofsx), int32_t(y - ofsy), n - 1);
        }
        target.collapseUniformTilesIn(TRect(int32_t(x0 - ofsx), int32_t(y0 - ofsy), n, int32_t(y1 - y0)));
    }
    out = changed;
    return out;
}

} // namespace

TRect fillMaskIntoLayer32(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                          CMangaUndo& undo, std::string name)
{
    const CMangaLayer* active = document.getActiveLayer();
    TLayerBlend blend;
    blend.op = colour == 0 ? PASTE_ERASE_ALPHA : active && active->attributes.protectAlpha ? PASTE_NORMAL
                                                                                            : PASTE_NORMAL_ALPHA;
    blend.opacity = 255;
    blend.color = colour;
    return fillMaskFrame(out, CMangaLayer::kind32, &CMangaLayer::image32, mask, document, undo, std::move(name),
                         [&blend](const uint8_t* m, const uint8_t* s, uint32_t* row, int32_t x, int32_t lx, int32_t n) {
                             if (s)
                                 blendRowByModeMasked(blend, m, x, row, lx, n, s);
                             else
                                 blendRowByMode(blend, m, x, row, lx, n);
                         });
}

TRect fillMaskIntoLayer8(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name)
{
    const uint32_t ink = 255u - uint32_t(averageRGB(&colour));
    return fillMaskFrame(out, CMangaLayer::kind8, &CMangaLayer::image8, mask, document, undo, std::move(name),
                         [colour, ink](const uint8_t* m, const uint8_t* s, uint8_t* row, int32_t x, int32_t lx,
                                       int32_t n) {
                             for (int32_t i = 0; i < n; ++i) {
                                 const uint32_t c = maskFillCoverage(m[x + i], s, x + i);
                                 if (c == 0)
                                     continue;
                                 uint8_t& d = row[lx + i];
                                 if (colour == 0)
                                     d = uint8_t(d > c ? d - c : 0);
                                 else
                                     d = c == 255 ? uint8_t(ink) : uint8_t(((255u - c) * d + ink * c) / 255u);
                             }
                         });
}

TRect fillMaskIntoLayer1(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name)
{
    const uint8_t bit = colour != 0 && luminance(&colour) < 128 ? 1 : 0;
    return fillMaskFrame(out, CMangaLayer::kind1, &CMangaLayer::image1, mask, document, undo, std::move(name),
                         [bit](const uint8_t* m, const uint8_t* s, uint8_t* row, int32_t x, int32_t lx, int32_t n) {
                             for (int32_t i = 0; i < n; ++i)
                                 if (m[x + i] >= 128 && (!s || s[x + i] >= 128))
                                     TPixel1Traits::write(row, lx + i, bit);
                         });
}

} // namespace tolv
