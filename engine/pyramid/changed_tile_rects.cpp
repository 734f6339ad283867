/*
 * Splits each changed rectangle along the tile grid into a hash map of per-tile unions, from which
 * a refresh later drops what it covered.
 */
#include "engine/pyramid/changed_tile_rects.h"

#include <algorithm>

#include "engine/tile/tile_traits.h"

namespace tolv {

namespace {

int32_t changedTileFloor(int32_t v)
{
    // Rounds towards minus infinity, so with 128-pixel tiles -1 and -128 both give tile -1, where
    // plain division would give 0 for -1.
    return v >= 0 ? v / tileSide : -((-int64_t(v) + tileSide - 1) / tileSide);
}

int64_t changedTileKey(int32_t col, int32_t row)
{
    // The unsigned cast stops a negative column's sign bits from overwriting the row half.
    return (int64_t(row) << 32) | uint32_t(col);
}

} // namespace

void CChangedTileRects::add(const TRect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const int32_t col0 = changedTileFloor(rect.x);
    const int32_t row0 = changedTileFloor(rect.y);
    const int32_t col1 = changedTileFloor(int32_t(std::min<int64_t>(int64_t(rect.x) + rect.w - 1, INT32_MAX)));
    const int32_t row1 = changedTileFloor(int32_t(std::min<int64_t>(int64_t(rect.y) + rect.h - 1, INT32_MAX)));
    for (int32_t row = row0; row <= row1; ++row) {
        for (int32_t col = col0; col <= col1; ++col) {
            TRect part;
            intersectRect(part, rect, TRect(col * tileSide, row * tileSide, tileSide, tileSide));
            if (part.w <= 0 || part.h <= 0)
                continue;
            TEntry& entry = entries_[changedTileKey(col, row)];
            entry.rect.unite(part);
            // The union has grown, so levels reduced from the old one no longer count.
            entry.levelsCurrent = 0;
        }
    }
}

void CChangedTileRects::dropInside(const TRect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    std::erase_if(entries_, [&rect](const auto& item) { return rect.containsRect(item.second.rect); });
}

} // namespace tolv
