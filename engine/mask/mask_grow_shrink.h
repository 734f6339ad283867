#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/image/image1.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Square grow and shrink of masks: each pixel becomes the maximum (grow) or minimum (shrink) of
// the image over the square of side 2r + 1 around it, in a row pass into a scratch image and a
// column pass back. Outside the image a grow takes nothing in; erodeMask counts the outside as
// 0, so a mask touching an edge shrinks away from it, and erodeMaskKeepEdges counts it as 255,
// so the mask stays at the edges. A 1-bit image grows and shrinks as an 8-bit one of 0 and 255.
//
// Each pass makes one job per destination tile on the parallel for-each, and a job writes only
// its own tile: the values that reach it from up to r pixels away are gathered there, so jobs
// never share a byte or create a tile, whatever the radius. Tiles whose neighbourhood along the
// pass is empty, or uniformly full, become fill values without a job. The image keeps its size;
// tiles that come out uniform are not folded. A radius below 1 leaves the image. True, except when
// the cancel flag stopped the work part way (each tile, and each row of a tile along the rows, polls
// it): then false, the mask half done.
bool dilateMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr,
                CWorkCancel* cancel = nullptr);
bool dilateMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress = nullptr);
bool erodeMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr,
               CWorkCancel* cancel = nullptr);
bool erodeMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress = nullptr);
bool erodeMaskKeepEdges(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr);

// The passes alone, from source into destination (which takes the source's size): the
// one-dimensional maximum or minimum along rows or along columns.
bool dilateMaskRows(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                    ProgressCallback progress = nullptr);
bool dilateMaskColumns(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                       ProgressCallback progress = nullptr);
bool erodeMaskRows(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                   ProgressCallback progress = nullptr);
bool erodeMaskColumns(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                      ProgressCallback progress = nullptr);

// Round grow and shrink (mask_round.cpp): every pixel becomes the maximum or the
// minimum of the mask over the disc of the radius around it (outside the image: nothing for the
// grow, 0 for the shrink), the disc evaluated only where the square and plus-shaped results leave
// the answer open. dilateBoth takes the larger of the row and the column grow. False, with the
// mask unchanged, when the progress callback asked to stop.
bool dilateRound(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr);
bool erodeRound(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr);
bool dilateBoth(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr);

// The disc shrink under the name the selection commands call it by.
inline bool erodeMaskRound(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress = nullptr)
{
    return erodeRound(mask, r, progress);
}

} // namespace tolv
