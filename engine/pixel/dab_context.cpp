/*
 * Turns a dab's centre, radius and record into the integer values that the row compositors read.
 * Each setup overload copies the settings of its depth, with fixed values for modes its record
 * lacks, and then calls initGeometry for the parts common to all depths. setRow depends on the
 * rectangle and centre stored here, so setup has to come first. A false result means the falloff
 * table was asked for but not obtained.
 */
#include "engine/pixel/dab_context.h"

#include <algorithm>

#include "engine/pixel/radial_falloff.h"

namespace tolv {

// Inline into each setup: a stroke sets up a context for every dab, and a call with thirteen
// arguments passes half of them on the stack.
[[gnu::always_inline]] inline bool TDabContext::initGeometry(double cx, double cy, double radius, int32_t samples,
                                                             int32_t stepX, int32_t stepY, bool withFalloff,
                                                             uint32_t peak, double hardness, int32_t rx, int32_t ry,
                                                             int32_t rw, int32_t rh)
{
    x = cx;
    y = cy;
    r = radius;
    cx8 = int32_t(8.0 * cx);
    cy8 = int32_t(8.0 * cy);
    // Scaled lengths are truncated before squaring: a radius of 2.55 becomes 20 eighths, so
    // radius2 is 400.
    const int64_t r8 = int64_t(8.0 * radius);
    radius2 = r8 * r8;
    // The cached reach and tiles belong to the previous dab; a reused context must drop them
    // before any row is drawn.
    reachKnown = false;
    for (TRowTile& kept : rowTiles)
        kept = TRowTile{};
    // The inner radius lies two pixels inside the edge and is 0 for radii up to 2, where the
    // difference would turn negative and its square positive again.
    const int64_t inner8 = radius > 2.0 ? int64_t(8.0 * (radius - 2.0)) : 0;
    inner2 = inner8 * inner8;
    small = radius <= 3.0;
    falloffScale = int32_t(4.0 * radius);
    subSamples = samples;
    subStepX = stepX;
    subStepY = stepY;
    const int64_t rS = int64_t(double(samples) * radius);
    subRadius2 = rS * rS;
    // With 4 samples and a radius of 2.6, rS is 10, subRadius2 is 100 and subLimit is
    // floor(sqrt(99)) = 9.
    subLimit = subRadius2 > 0 ? discFloorSqrt(subRadius2 - 1) : -1;
    // A stroke's dabs mostly share their grid: its divisions are done once per grid and thread.
    struct TGrid {
        int32_t samples = 0;
        int32_t stepX = 0;
        int32_t stepY = 0;
        int64_t columns = 1;
        int64_t rows = 1;
        uint64_t reciprocal = 0;
    };
    thread_local TGrid grid;
    // All three inputs of the divisions form the key, so any further input to them must be
    // compared here too. Being thread_local, the grid needs no lock.
    if (grid.samples != samples || grid.stepX != stepX || grid.stepY != stepY) {
        grid = TGrid{samples, stepX, stepY};
        if (samples > 0) {
            // Rounded up, since a partial last step still holds a sample: 4 samples at step 3 give
            // 2 columns, at offsets 0 and 3.
            grid.columns = (int64_t(samples) + std::max(stepX, 1) - 1) / std::max(stepX, 1);
            grid.rows = (int64_t(samples) + std::max(stepY, 1) - 1) / std::max(stepY, 1);
            const uint64_t count = uint64_t(grid.columns) * uint64_t(grid.rows);
            // Rounding up keeps count times the reciprocal at 2^40 or more, so a fully covered
            // pixel does not fall one short after the shift.
            grid.reciprocal = ((uint64_t(1) << subShareShift) + count - 1) / count;
        }
    }
    subColumns = grid.columns;
    subRows = grid.rows;
    subShareReciprocal = grid.reciprocal;
    // Needs both squared radii from above, each in its own unit. startDab counts a repeated radius
    // as a new dab, so it runs once per setup.
    if (widths) {
        widths->subRows.startDab(subRadius2);
        widths->cornerRows.startDab(radius2);
    }
    cxS = int32_t(double(samples) * cx);
    cyS = int32_t(double(samples) * cy);
    x0 = rx;
    y0 = ry;
    w = rw;
    h = rh;
    opacity = peak;
    falloff.reset(withFalloff ? makeRadialFalloff(radius, int32_t(peak), hardness) : nullptr);
    return !withFalloff || falloff;
}

bool TDabContext::setup(double cx, double cy, double radius, const TDabParam16& p, int32_t rx, int32_t ry, int32_t rw,
                        int32_t rh)
{
    value = p.value;
    maximumValue = uint32_t(p.value) * p.opacity / 255;
    maximumMode = p.maximumMode != 0;
    antialias = p.antialias != 0;
    unionMode = p.unionMode != 0;
    dither = p.dither != 0;
    inlineOver = false;
    return initGeometry(cx, cy, radius, p.subSamples, p.subStepX, p.subStepY, p.falloff != 0, p.opacity, p.hardness, rx,
                        ry, rw, rh);
}

bool TDabContext::setup(double cx, double cy, double radius, const TDabParam8& p, int32_t rx, int32_t ry, int32_t rw,
                        int32_t rh)
{
    // Both pointers are borrowed from the record, and widths must be set before initGeometry,
    // which starts the new dab in it.
    changedRows = p.changedRows;
    widths = p.widths;
    value = p.value;
    // Value 200 at opacity 128 gives 25600 / 255 = 100.
    maximumValue = uint32_t(p.value) * p.opacity / 255;
    maximumMode = p.maximumMode != 0;
    antialias = p.antialias != 0;
    unionMode = p.unionMode != 0;
    dither = p.dither != 0;
    inlineOver = false;
    return initGeometry(cx, cy, radius, p.subSamples, p.subStepX, p.subStepY, p.falloff != 0, p.opacity, p.hardness, rx,
                        ry, rw, rh);
}

bool TDabContext::setup(double cx, double cy, double radius, const TDabParam1& p, int32_t rx, int32_t ry, int32_t rw,
                        int32_t rh)
{
    value = p.value & 1u;
    // The opacity alone, because a dab that clears has value 0 and a product would lose the level.
    maximumValue = p.opacity;
    maximumMode = false;
    antialias = false;
    unionMode = false;
    dither = p.dither != 0;
    inlineOver = false;
    return initGeometry(cx, cy, radius, p.subSamples, p.subStepX, p.subStepY, p.falloff != 0, p.opacity, p.hardness, rx,
                        ry, rw, rh);
}

bool TDabContext::setup(double cx, double cy, double radius, const TDabParam32& p, int32_t rx, int32_t ry, int32_t rw,
                        int32_t rh)
{
    value = p.colour;
    maximumValue = 0;
    maximumMode = false;
    antialias = p.antialias != 0;
    unionMode = false;
    dither = p.dither != 0;
    inlineOver = p.inlineOver != 0;
    return initGeometry(cx, cy, radius, p.subSamples, p.subStepX, p.subStepY, p.falloff != 0, p.opacity, p.hardness, rx,
                        ry, rw, rh);
}

bool TDabContext::setup(double cx, double cy, double radius, const TDabParam64& p, int32_t rx, int32_t ry, int32_t rw,
                        int32_t rh)
{
    value = p.colour;
    maximumValue = 0;
    maximumMode = false;
    antialias = p.antialias != 0;
    unionMode = false;
    dither = p.dither != 0;
    inlineOver = p.inlineOver != 0;
    return initGeometry(cx, cy, radius, p.subSamples, p.subStepX, p.subStepY, p.falloff != 0, p.opacity, p.hardness, rx,
                        ry, rw, rh);
}

} // namespace tolv
