#pragma once

#include <cstdint>

namespace tolv {

// Snap state shared by the documents of the main window: whether points snap to the grid.
class CMangaSnap {
public:
    int32_t getGridSnap() const { return gridSnap_; }
    void setGridSnap(int32_t gridSnap) { gridSnap_ = gridSnap; }

private:
    int32_t gridSnap_ = 0;
};

} // namespace tolv
