#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How a scanline flood fill ended.
enum class TFloodEnd : uint8_t { outside, done, areaLimit };

// The scanline flood fill shared by the tiled kernels and the composite one. The source answers
// width(), height(), beginRow(y) (false when row y cannot be had; it then stays unfilled) and
// matches(x, y) for x inside and y one of the rows beginRow made ready (its own and the two
// beside it). Found spans are stored into the mask as mark; a non-zero mask byte counts as
// visited, so the mask must be 0 wherever the region can reach.
//
// Runs are 4-connected: a row is scanned left and right from each queued point, and the first
// pixel of each matching run above and below is queued once per direction. An optional limit
// rectangle keeps the spans inside its columns and rows; a positive area limit stops the fill
// once the bounding rectangle of the marked spans covers that many pixels.
template <class Source>
TFloodEnd floodScan(Source& source, CImageTile<CImage8>& mask, int32_t sx, int32_t sy, uint8_t mark, const TRect* limit,
                    int64_t areaLimit)
{
    const int32_t width = source.width();
    const int32_t height = source.height();
    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
        return TFloodEnd::outside;
    if (!source.beginRow(sy))
        return TFloodEnd::outside;
    const int64_t left = limit ? limit->x : 0;
    const int64_t right = limit ? int64_t(limit->x) + limit->w : width;
    const int64_t top = limit ? limit->y : 0;
    const int64_t bottom = limit ? int64_t(limit->y) + limit->h : height;

    std::vector<std::pair<int32_t, int32_t>> queue;
    queue.emplace_back(sx, sy);
    bool marked = false;
    int64_t boxLeft = 0;
    int64_t boxRight = 0;
    int64_t boxTop = 0;
    int64_t boxBottom = 0;

    for (size_t next = 0; next < queue.size(); ++next) {
        const int32_t x = queue[next].first;
        const int32_t y = queue[next].second;
        if (mask.getPixel8(x, y) == 0 && y >= top && y < bottom && source.beginRow(y)) {
            const bool hasAbove = y - 1 >= 0;
            const bool hasBelow = y + 1 < height;
            auto look = [&](int32_t cx, bool& aboveOpen, bool& belowOpen) {
                if (hasAbove) {
                    if (source.matches(cx, y - 1)) {
                        if (aboveOpen)
                            queue.emplace_back(cx, y - 1);
                        aboveOpen = false;
                    } else {
                        aboveOpen = true;
                    }
                }
                if (hasBelow) {
                    if (source.matches(cx, y + 1)) {
                        if (belowOpen)
                            queue.emplace_back(cx, y + 1);
                        belowOpen = false;
                    } else {
                        belowOpen = true;
                    }
                }
            };
            int32_t spanLeft = x + 1;
            bool aboveOpen = true;
            bool belowOpen = true;
            for (int32_t cx = x; cx >= 0 && cx >= left && source.matches(cx, y); --cx) {
                look(cx, aboveOpen, belowOpen);
                spanLeft = cx;
            }
            int32_t spanRight = x - 1;
            aboveOpen = true;
            belowOpen = true;
            for (int32_t cx = x; cx < right && cx < width && source.matches(cx, y); ++cx) {
                look(cx, aboveOpen, belowOpen);
                spanRight = cx;
            }
            if (spanLeft <= x || spanRight >= x) {
                const int32_t from = spanLeft <= x ? spanLeft : x;
                const int32_t to = spanRight >= x ? spanRight : x;
                mask.fillRect(from, y, to - from + 1, 1, mark);
                if (!marked) {
                    boxLeft = from;
                    boxRight = to + 1;
                    boxTop = y;
                    boxBottom = y + 1;
                    marked = true;
                } else {
                    boxLeft = from < boxLeft ? from : boxLeft;
                    boxRight = to + 1 > boxRight ? to + 1 : boxRight;
                    boxTop = y < boxTop ? y : boxTop;
                    boxBottom = y + 1 > boxBottom ? y + 1 : boxBottom;
                }
            }
        }
        if (areaLimit > 0 && marked && (boxRight - boxLeft) * (boxBottom - boxTop) >= areaLimit)
            return TFloodEnd::areaLimit;
    }
    return TFloodEnd::done;
}

} // namespace tolv
