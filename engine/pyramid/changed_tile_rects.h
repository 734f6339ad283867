#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/geometry/rect.h"

namespace tolv {

// The changed pixels of a tiled image, one entry per tile: the union of the changes inside it.
// Kept for a display pyramid, an entry also tells how many reduced levels are already current
// there. A pixel of level k (1..7) reduces a 2^k-aligned block of level 0, which never crosses a
// tile of 128, so each tile's levels can be brought up to date on their own and in any order.
class CChangedTileRects {
public:
    struct TEntry {
        TRect rect;                // pixels inside one tile
        int32_t levelsCurrent = 0; // levels 1..levelsCurrent already hold the reduction of rect
    };
    using TEntries = std::unordered_map<int64_t, TEntry>;

    // The rectangle's pixels changed: each tile it meets joins it and owes every level again.
    void add(const TRect& rect);
    // A refresh over the rectangle made every level current there: the entries it holds whole
    // are dropped; the others stay owed.
    void dropInside(const TRect& rect);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    TEntries& entries() { return entries_; }

private:
    TEntries entries_;
};

} // namespace tolv
