#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/pixel/dab_context.h"

namespace tolv {

struct TParallelFuncParam;
template <class TileImage>
class CImageTile;
class CImage8;

// Radius 100 and more is composited in bands of rows, at most this many.
inline constexpr double dabBandRadius = 100.0;
inline constexpr int32_t dabMaxBands = 8;

// One band of rows of a round dab composited in parallel: the target, its rows' compositor,
// the mask (or null) and its offset, the band's own context and rows first .. end - 1.
struct TDabBandJob {
    using RowsFunction = void (*)(void* target, const CImageTile<CImage8>* mask, TDabContext& context, int32_t first,
                                  int32_t end, int32_t maskDx, int32_t maskDy);
    void* target = nullptr;
    RowsFunction rows = nullptr;
    const CImageTile<CImage8>* mask = nullptr;
    TDabContext context;
    int32_t maskDx = 0;
    int32_t maskDy = 0;
    int32_t first = 0;
    int32_t end = 0;
};

// The bands of one dab set up to run: the jobs in row order, how many there are and the clipped
// dab rectangle.
struct TDabBands {
    std::array<TDabBandJob, dabMaxBands> jobs;
    int32_t count = 0;
    TRect square;
};

// How setting up a dab's bands ended: refused as the dab drivers refuse it (nothing written),
// left to the serial driver because a tile under it could not be had, or ready to run.
enum class TDabBandSetup { refused, serial, ready };

// The band's rows composited in order.
void drawDabBand(TDabBandJob& job);

// The band worker of the parallel runner: drawDabBand of the item.
void runDabBand(TParallelFuncParam* param);

} // namespace tolv
