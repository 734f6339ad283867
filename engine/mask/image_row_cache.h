#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TRect;

// Direct byte access to the rows of an 8-bit tiled mask for one fill: a row is copied at its
// first access, together with the rest of its block of 64 rows, and later writes to the mask
// are not seen. Rows are freed by releaseRows or with the cache.
class CImageRowCache {
public:
    static constexpr int32_t blockRows = 64;

    explicit CImageRowCache(const CImageTile<CImage8>& image);
    ~CImageRowCache();
    CImageRowCache(const CImageRowCache&) = delete;
    CImageRowCache& operator=(const CImageRowCache&) = delete;

    // The bytes of row y (at least the mask's width); null outside the mask. A row whose copy
    // cannot be allocated reads as all 0.
    const uint8_t* row(int32_t y);
    void releaseRows();
    // fillRegionCached over this cache, then releaseRows.
    bool fillRegion(CImageTile<CImage8>& out, int32_t x, int32_t y, uint8_t value, int32_t tolerance, const TRect* clip,
                    const int64_t* limit);

    int32_t width() const { return image_->width(); }
    int32_t height() const { return rowCount_; }

private:
    void loadBlock(int32_t y);

    const CImageTile<CImage8>* image_;
    int32_t rowCount_ = 0;
    std::vector<uint8_t*> rows_;
    uint8_t* zeroRow_ = nullptr;
};

} // namespace tolv
