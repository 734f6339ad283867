/*
 * Builds preview shapes into one shared set of lists, with rectangles and polylines broken down
 * into addOverlayLine calls. Entries pile up until clearOverlay runs, and nothing here takes a
 * lock.
 */
#include "engine/view/overlay_lists.h"

#include <algorithm>
#include <cstdlib>

namespace tolv {

namespace {

constexpr uint32_t overlayBlack = 0xff000000u;
constexpr uint32_t overlayWhite = 0xffffffffu;

} // namespace

TOverlayLists& overlayLists()
{
    static TOverlayLists lists;
    return lists;
}

void clearOverlay()
{
    TOverlayLists& lists = overlayLists();
    lists.points.clear();
    lists.lines.clear();
    lists.ellipses.clear();
}

void addOverlayLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    std::vector<TOverlayLine>& lines = overlayLists().lines;
    lines.push_back({x0, y0, x1, y1, overlayBlack});
    // The widening to 64 bits keeps the differences of far-apart coordinates from overflowing. An
    // exact diagonal takes the shift to the right.
    if (std::abs(int64_t(y1) - y0) < std::abs(int64_t(x1) - x0))
        lines.push_back({x0, y0 + 1, x1, y1 + 1, overlayWhite});
    else
        lines.push_back({x0 + 1, y0, x1 + 1, y1, overlayWhite});
}

void addOverlayEllipse(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const int32_t left = std::min(x0, x1);
    const int32_t right = std::max(x0, x1);
    const int32_t top = std::min(y0, y1);
    const int32_t bottom = std::max(y0, y1);
    // The corners are sorted first, so a drag in any direction gives the same box.
    if (right - left <= 0 || bottom - top <= 0)
        return;
    std::vector<TOverlayEllipse>& ellipses = overlayLists().ellipses;
    ellipses.push_back({left, top, right, bottom, overlayWhite});
    ellipses.push_back({left + 1, top + 1, right + 1, bottom + 1, overlayBlack});
}

void addOverlayRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The far sides lie at x + w and y + h: x = 5 with w = 10 runs from 5 to 15.
    addOverlayLine(x, y, x + w, y);
    addOverlayLine(x, y + h, x + w, y + h);
    addOverlayLine(x, y, x, y + h);
    addOverlayLine(x + w, y, x + w, y + h);
}

void addOverlayPolyline(const TPointList& path)
{
    for (int32_t shift : {1, 0})
        for (size_t i = 0; i + 1 < path.size(); ++i)
            addOverlayLine(int32_t(path[i].x + shift), int32_t(path[i].y + shift), int32_t(path[i + 1].x + shift),
                           int32_t(path[i + 1].y + shift));
}

void addOverlayPoint(int32_t x, int32_t y, uint32_t colour)
{
    overlayLists().points.push_back({x, y, colour});
}

} // namespace tolv
