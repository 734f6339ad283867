#pragma once

#include "engine/base/progress.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

#include <cstdint>

namespace tolv {

// Otsu's threshold over every pixel of the layer (absent tiles by their fill): the level after the
// split of the largest between-class variance, the first of equals; 128 when the layer holds one
// value. The values are the ink density of 32-bit pixels and the bytes of 8-bit ones. The count polls the
// cancel flag before each tile and, once it is raised, stops with 128.
uint8_t autoThreshold32(const CImageTile<CImage32>& layer, CWorkCancel* cancel = nullptr);
uint8_t autoThreshold8(const CImageTile<CImage8>& layer, CWorkCancel* cancel = nullptr);

} // namespace tolv
