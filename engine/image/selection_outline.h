#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image_tile.h"

namespace tolv {

// One unit edge between pixel corners: vertical runs from (x, y) to (x, y + 1), the left side
// of pixel (x, y); horizontal from (x, y) to (x + 1, y), its top side. Border edges on the
// right and bottom have x = width or y = height.
struct TOutlineEdge {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t vertical = 0;

    bool operator==(const TOutlineEdge&) const = default;
};

// The outline of a selection mask that the view draws as marching ants: every unit edge
// between a selected pixel (value other than 0) and an unselected one, and every image border
// edge of a selected pixel, each listed once.
class CMangaSelectionOutline {
public:
    // Replaces the edges by the outline of the mask and takes its size. Only slots with
    // content and their right and lower neighbours are read.
    void build(const CImageTile<CImage8>& mask);
    // Replaces the edges by the border of the rectangle and takes the image's size.
    void buildRect(const CImageTile<CImage8>& image, int32_t x, int32_t y, int32_t w, int32_t h);
    void buildRect(const CImageTile<CImage8>& image) { buildRect(image, 0, 0, image.width(), image.height()); }

    std::vector<TOutlineEdge> edges;
    int32_t width = 0;
    int32_t height = 0;

private:
    void scanSlot(const CImageTile<CImage8>& mask, int32_t col, int32_t row);
    void addBorder(const CImageTile<CImage8>& mask);
};

} // namespace tolv
