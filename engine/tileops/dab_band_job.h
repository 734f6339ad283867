#pragma once

#include <cstdint>

#include "engine/pixel/dab_context.h"

namespace tolv {

struct TParallelFuncParam;
template <class TileImage>
class CImageTile;
class CImage8;

// One band of rows of a round dab composited in parallel: the target, its row compositor,
// the mask (or null) and its offset, the band's own context and rows first .. end - 1.
struct TDabBandJob {
    using RowFunction = void (*)(void* target, const CImageTile<CImage8>* mask, const TDabContext& context,
                                 int32_t y);
    void* target = nullptr;
    RowFunction row = nullptr;
    const CImageTile<CImage8>* mask = nullptr;
    TDabContext context;
    int32_t maskDx = 0;
    int32_t maskDy = 0;
    int32_t first = 0;
    int32_t end = 0;
};

// The band worker of the parallel runner: sets the row fields of the band's context and
// composites each of its rows.
void runDabBand(TParallelFuncParam* param);

} // namespace tolv
