#include "engine/document/manga_layer.h"

#include <vector>

#include "engine/base/numeric.h"
#include "engine/base/unit_conversion.h"
#include "engine/document/comic_guide.h"

namespace tolv {

namespace {

// A panel edge pair along one axis, in layer pixels.
struct TComicSpan {
    int32_t start;
    int32_t end;
};

int32_t comicRoundToInt(double v)
{
    return static_cast<int32_t>(roundHalfAwayFromZero(v));
}

bool comicTemplateApplies(const TComicGuide& guide)
{
    return guide.visible && comicRoundToInt(guide.innerWidth * 10.0) == 180
        && comicRoundToInt(guide.innerHeight * 10.0) == 270;
}

// Columns of 8.5 cm, 1.0 cm apart inside each inner frame, the frames centred on the layer.
std::vector<TComicSpan> comicColumns(const TComicGuide& guide, int32_t width, int32_t dpi)
{
    const int32_t cw = comicRoundToInt(cmToPixel(8.5, dpi));
    std::vector<int32_t> starts;
    if (!guide.spread) {
        const double m = (width - cmToPixel(guide.innerWidth, dpi)) / 2.0;
        starts = {comicRoundToInt(m), comicRoundToInt(width - m - cw)};
    } else {
        // The two inner frames with the page margins and the spine between them form one block.
        const double m = (width - cmToPixel(guide.outerWidth + guide.innerWidth + guide.spineWidth, dpi)) / 2.0;
        const double gap = cmToPixel(1.0, dpi);
        starts = {comicRoundToInt(m), comicRoundToInt(cw + m + gap), comicRoundToInt(width - m - 2.0 * cw - gap),
                  comicRoundToInt(width - m - cw)};
    }
    std::vector<TComicSpan> columns;
    for (int32_t start : starts)
        columns.push_back({start, start + cw});
    return columns;
}

int32_t comicFrameTop(const TComicGuide& guide, int32_t height, int32_t dpi)
{
    return comicRoundToInt((height - cmToPixel(guide.innerHeight, dpi)) / 2.0);
}

void placeComicPanels(CMangaLayerMaterials& materials, const std::vector<TComicSpan>& columns,
                      const std::vector<TComicSpan>& rows, int32_t frameWidth)
{
    for (const TComicSpan& column : columns) {
        for (const TComicSpan& row : rows) {
            TMaterialPlacement placement;
            placement.x0 = column.start;
            placement.y0 = row.start;
            placement.x1 = column.end;
            placement.y1 = row.end;
            placement.width = frameWidth;
            materials.insertMaterial(0, placement, true, false);
        }
    }
    materials.render();
}

} // namespace

void CMangaLayer::drawComicGuides(const TComicGuide& guide, int32_t frameWidth, int32_t dpi)
{
    if (!comicTemplateApplies(guide))
        return;
    const int32_t top = comicFrameTop(guide, getHeight(), dpi);
    const int32_t rh = comicRoundToInt(cmToPixel(6.3, dpi));
    const int32_t pitch = comicRoundToInt(cmToPixel(6.9, dpi));
    std::vector<TComicSpan> rows;
    for (int32_t k = 0; k < 4; ++k)
        rows.push_back({top + k * pitch, top + k * pitch + rh});
    placeComicPanels(materials, comicColumns(guide, getWidth(), dpi), rows, frameWidth);
}

void CMangaLayer::drawComicGuides5(const TComicGuide& guide, int32_t frameWidth, int32_t dpi)
{
    if (!comicTemplateApplies(guide))
        return;
    const int32_t top = comicFrameTop(guide, getHeight(), dpi);
    const int32_t strip = comicRoundToInt(cmToPixel(1.8, dpi));
    const int32_t below = comicRoundToInt(cmToPixel(2.3, dpi));
    const int32_t rh = comicRoundToInt(cmToPixel(5.8, dpi));
    const int32_t pitch = comicRoundToInt(cmToPixel(6.3, dpi));
    std::vector<TComicSpan> rows{{top, top + strip}};
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t start = top + below + (k - 1) * pitch;
        rows.push_back({start, start + rh});
    }
    placeComicPanels(materials, comicColumns(guide, getWidth(), dpi), rows, frameWidth);
}

} // namespace tolv
