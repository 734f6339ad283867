#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// What a 256-entry tone table is applied through (applyLutPixel): where, and under which mask.
// Mask pixel (x + maskX, y + maskY) selects image pixel (x, y); a mask byte of 0 leaves it alone.
struct TLutApplier {
    const TRect* limit = nullptr;        // optional rectangle the work stays inside
    CImageTile<CImage8>* mask = nullptr; // optional selection mask
    int32_t maskX = 0;
    int32_t maskY = 0;
};

// The table applied to pixels of one image or run: every pixel of a tile under one mask value
// (255 without a mask), under the bytes of a mask image of the same size (false, nothing done,
// when the sizes differ), and a run of n pixels under n mask bytes.
void applyLutImage(CImage32& image, const uint8_t* table, uint8_t maskValue = 255);
bool applyLutImage(CImage32& image, const CImage8& mask, const uint8_t* table);
void applyLutRun(uint32_t* pixels, const uint8_t* mask, int32_t n, const uint8_t* table);

// Applies the table to a 32-bit tiled image: over the whole image when whole is set (absent
// tiles created first), else over the bounds of its non-zero pixels, within the applier's
// limit and mask. The work goes to filterThreadCount jobs (by tiles when the mask offset is 0,
// by row bands otherwise), or stays on the calling thread when there are fewer than minJobs.
// With collapseMask the mask's tiles are allocated first and folded back at the end. False
// when the area is empty.
bool applyLutTiles(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, bool whole,
                   bool collapseMask, int32_t minJobs);

// The parts of applyLutTiles, on an area already clipped to the image.
// Tile slots under the area dealt round robin to jobs, in visiting order (rows top down,
// columns left to right). A slot counts when its image tile is allocated (an absent one with a
// fill other than 0 is created here) and, with a mask, when the mask slot at the same place
// holds a tile or a fill other than 0.
std::vector<std::vector<int32_t>> dealLutTiles(const TLutApplier& applier, CImageTile<CImage32>& image,
                                               const TRect& area, int32_t jobs);
void applyLutTileList(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area,
                      int32_t jobs);
void applyLutSerial(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area);
// Row counts of the bands of h rows: h / jobs each, the first h mod jobs one more.
std::vector<int32_t> lutBandRows(int32_t h, int32_t jobs);
void applyLutBands(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area,
                   int32_t jobs);
// Rows of a band through the scratch rows of the job slot; rows outside the mask are skipped.
void applyLutRows(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& band,
                  int32_t slot);

} // namespace tolv
