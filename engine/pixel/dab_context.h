#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/pixel/dab_params.h"
#include "engine/pixel/disc_widths.h"

namespace tolv {

// What the row compositors of one dab read: the dab geometry in integer units (1/8 pixel for
// the disc tests and the falloff index, 1/S pixel for the sub-sample grid), the record's
// settings at the target's depth, the falloff table, the clipped rectangle and the current
// row's offsets. One per dab, or one per band when a dab is composited in parallel; the row
// compositors only read it.
struct TDabContext {
    double x = 0.0;
    double y = 0.0;
    double r = 0.0;
    int32_t cx8 = 0;
    int32_t cy8 = 0;
    int64_t radius2 = 0;
    int64_t inner2 = 0;
    bool small = false;
    int32_t falloffScale = 0;
    // The falloff table when the record asks for falloff (null otherwise).
    std::unique_ptr<int32_t, decltype(&std::free)> falloff{nullptr, &std::free};
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    int64_t subRadius2 = 0;
    // floor(sqrt(subRadius2 - 1)), the farthest sample offset with a width; -1 for no radius.
    int64_t subLimit = -1;
    // The grid's columns and rows per pixel (steps below 1 count as 1), and 2^40 / (columns x
    // rows) rounded up, by which a count of inside samples becomes a share of 255 without a
    // division per pixel (0 for a grid of no samples).
    static constexpr int32_t subShareShift = 40;
    int64_t subColumns = 1;
    int64_t subRows = 1;
    uint64_t subShareReciprocal = 0;
    int32_t cxS = 0;
    int32_t cyS = 0;
    // The value or colour at the target's depth, its opacity and value x opacity / 255.
    uint64_t value = 0;
    uint32_t opacity = 0;
    uint32_t maximumValue = 0;
    bool maximumMode = false;
    bool antialias = true;
    bool unionMode = false;
    bool dither = false;
    bool inlineOver = false;
    // Where the 8-bit compositor marks the columns it changed, row by row (null: nowhere).
    TRowSpans* changedRows = nullptr;
    // Where the rows' widths of the disc are kept from dab to dab (null: worked out each time).
    TDabWidths* widths = nullptr;
    // The clipped dab rectangle.
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t w = 0;
    int32_t h = 0;
    // Set per row by setRow.
    int32_t rowDx8 = 0;
    int32_t rowDy8 = 0;
    int32_t maskX = 0;
    int32_t maskY = 0;
    // The row spans' reach of the last corner row they looked at: a row's lower corner row is the
    // next row's upper one, so going down the rows each is found once.
    mutable int64_t reachOy = -1;
    mutable int64_t reachOfOy = -1;
    mutable bool reachKnown = false;
    // The tiles the rows took for writing, one per parity of their column of tiles: the rows of a
    // dab mostly lie in the same one or two tiles, which then stay the image's own until the dab
    // is done, so that each is taken once a dab rather than once a row. The row compositors keep
    // them; the image and tile types are theirs.
    struct TRowTile {
        const void* image = nullptr;
        void* tile = nullptr;
        int32_t col = -1;
        int32_t row = -1;
    };
    mutable TRowTile rowTiles[2];

    // Fill from the centre, radius, record and clipped rectangle. False when the record asks
    // for falloff and the table cannot be had (the dab is then not drawn).
    bool setup(double cx, double cy, double radius, const TDabParam16& p, int32_t rx, int32_t ry, int32_t rw,
               int32_t rh);
    bool setup(double cx, double cy, double radius, const TDabParam8& p, int32_t rx, int32_t ry, int32_t rw,
               int32_t rh);
    bool setup(double cx, double cy, double radius, const TDabParam1& p, int32_t rx, int32_t ry, int32_t rw,
               int32_t rh);
    bool setup(double cx, double cy, double radius, const TDabParam32& p, int32_t rx, int32_t ry, int32_t rw,
               int32_t rh);
    bool setup(double cx, double cy, double radius, const TDabParam64& p, int32_t rx, int32_t ry, int32_t rw,
               int32_t rh);

    // Row y of the dab, with the mask read at (x + maskDx, y + maskDy).
    void setRow(int32_t row, int32_t maskDx, int32_t maskDy)
    {
        rowDx8 = 8 * x0 - cx8;
        rowDy8 = 8 * row - cy8;
        maskX = x0 + maskDx;
        maskY = row + maskDy;
    }

    const int32_t* falloffTable() const { return falloff.get(); }

private:
    bool initGeometry(double cx, double cy, double radius, int32_t samples, int32_t stepX, int32_t stepY,
                      bool withFalloff, uint32_t peak, double hardness, int32_t rx, int32_t ry, int32_t rw, int32_t rh);
};

} // namespace tolv
