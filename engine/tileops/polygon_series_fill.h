#pragma once

#include <cstdint>
#include <vector>

#include "engine/tile/image_tile.h"

namespace tolv {

struct TPolygonList;
struct TFillParam;

// Fills each polygon list of the series by fillPolygons, one after another, and leaves every pixel
// and the param's result as those calls would. A fill with sample rows draws nothing beside its
// clip, so with the multi-thread switch on its rows are cut into bands of whole tile rows that
// parallel jobs fill through the whole series each: a pixel sees the same fills in the same order,
// and no two jobs touch one tile slot. False when any fill failed (coverage rows that could not be
// allocated).
template <class TileImage>
bool fillPolygonSeries(CImageTile<TileImage>& image, const std::vector<TPolygonList>& series,
                       typename CImageTile<TileImage>::Pixel value, uint8_t opacity,
                       TFillParam& param) requires CImageTile<TileImage>::isLayerDepth;

} // namespace tolv
