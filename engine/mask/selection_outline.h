#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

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

// One screen pixel of an outline handed to the canvas window for painting.
struct TOutlinePoint {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t colour = 0;

    bool operator==(const TOutlinePoint&) const = default;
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

    // Marching ants: the edges as dashes of white and black that repeat every 8 screen pixels
    // and move with phase, placed by the view fields below with the document origin at (sx, sy)
    // of the screen. Edges whose screen point lies outside clip are skipped.
    void drawToPointBatch(std::vector<TOutlinePoint>& batch, int32_t phase, int32_t sx, int32_t sy);
    void drawToImage(CImage32& image, int32_t phase, int32_t sx, int32_t sy);

    std::vector<TOutlineEdge> edges;
    int32_t width = 0;
    int32_t height = 0;
    // How the view shows the mask: filled in before each drawing.
    TRect clip;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    double angle = 0.0; // radians; kept in [0, 2 pi) by the drawing operations
    double zoom = 1.0;
    uint8_t mirror = 0;

private:
    template <class Plot>
    void drawEdges(int32_t phase, int32_t sx, int32_t sy, uint32_t colour1, uint32_t colour2, Plot plot);
    void scanSlot(const CImageTile<CImage8>& mask, int32_t col, int32_t row);
    void addBorder(const CImageTile<CImage8>& mask);
};

} // namespace tolv
