#pragma once

#include <cstdint>

#include "engine/image/image16.h"
#include "engine/image/image64.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The scratch images a brush stroke or tool action paints into, one set per document (and one of
// its own for the brush editor's sample). All eight are tiled, so a small stroke on a large canvas
// allocates only the tiles it touches, and emptying frees tiles instead of writing zeros. The
// first six follow the canvas size, the last two the active layer's; all start 0 x 0, fill 0.
class CMangaStrokeBuffers {
public:
    CMangaStrokeBuffers() = default;
    CMangaStrokeBuffers(const CMangaStrokeBuffers&) = delete;
    CMangaStrokeBuffers& operator=(const CMangaStrokeBuffers&) = delete;

    // Sizes (and so empties) the six canvas-sized images; false when any of them could not be
    // sized (that one keeps its old size and pixels).
    bool resize(int32_t w, int32_t h);
    // The same for the two layer-sized images.
    bool resizeLayerPair(int32_t w, int32_t h);

    // Empty the six canvas-sized images, the four stroke planes (coverage and colour), the two
    // masks only, or the two layer-sized images. Emptying keeps the size.
    void clear();
    void clearStrokePlanes();
    void clearMasks();
    void clearLayerPair();

    // Bytes of the allocated tiles of all eight images.
    uint64_t memoryUsage() const;

    CImageTile<CImage8>& coverage8() { return coverage8_; }
    CImageTile<CImage16>& coverage16() { return coverage16_; }
    CImageTile<CImage32>& colour32() { return colour32_; }
    CImageTile<CImage64>& colour64() { return colour64_; }
    CImageTile<CImage8>& firstMask() { return firstMask_; }
    CImageTile<CImage8>& secondMask() { return secondMask_; }
    CImageTile<CImage32>& layer32() { return layer32_; }
    CImageTile<CImage8>& layer8() { return layer8_; }

private:
    // Declared in the set's order; destroyed in reverse.
    CImageTile<CImage8> coverage8_;
    CImageTile<CImage16> coverage16_;
    CImageTile<CImage32> colour32_;
    CImageTile<CImage64> colour64_;
    CImageTile<CImage8> firstMask_;
    CImageTile<CImage8> secondMask_;
    CImageTile<CImage32> layer32_;
    CImageTile<CImage8> layer8_;
};

} // namespace tolv
