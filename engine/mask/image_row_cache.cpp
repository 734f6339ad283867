/*
 * Copies the rows of a tiled mask into flat buffers, so that a fill reads each row as contiguous
 * bytes. A row's first access loads its whole block, and a fill run through the cache drops the
 * copies when it ends. The cache keeps only a pointer to the mask, which must outlive it.
 */
#include "engine/mask/image_row_cache.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/alloc_pixels.h"
#include "engine/mask/region_fill.h"

namespace tolv {

CImageRowCache::CImageRowCache(const CImageTile<CImage8>& image)
    : image_(&image), rowCount_(image.height()), rows_(size_t(image.height() > 0 ? image.height() : 0), nullptr)
{
    const uint64_t bytes = uint64_t(image.tilesX() > 0 ? image.tilesX() : 1) * uint64_t(tileSide);
    zeroRow_ = static_cast<uint8_t*>(allocPixels(bytes));
    if (zeroRow_)
        std::memset(zeroRow_, 0, size_t(bytes));
}

CImageRowCache::~CImageRowCache()
{
    releaseRows();
    std::free(zeroRow_);
}

void CImageRowCache::releaseRows()
{
    // Nulling each entry makes the next access copy the mask afresh; pointers handed out earlier
    // are dead from here on.
    for (uint8_t*& r : rows_) {
        std::free(r);
        r = nullptr;
    }
}

void CImageRowCache::loadBlock(int32_t y)
{
    // For y = 130 in a mask of 150 rows, first is 128 and last is 150, cut from 192.
    const int32_t first = y - y % blockRows;
    const int32_t last = first + blockRows < rowCount_ ? first + blockRows : rowCount_;
    const int32_t tilesX = image_->tilesX();
    const size_t rowBytes = size_t(tilesX) * size_t(tileSide);
    for (int32_t r = first; r < last; ++r) {
        // Rows already copied stay put, so pointers to them remain valid while missing ones are
        // retried.
        if (rows_[size_t(r)])
            continue;
        uint8_t* buffer = static_cast<uint8_t*>(allocPixels(rowBytes));
        if (!buffer)
            continue;
        const int32_t tileRow = r / tileSide;
        const int32_t inTile = r % tileSide;
        for (int32_t col = 0; col < tilesX; ++col) {
            uint8_t fill = 0;
            const CImage8* tile = image_->tileAndFill(col, tileRow, fill);
            uint8_t* target = buffer + size_t(col) * size_t(tileSide);
            if (tile)
                std::memcpy(target, tile->pixels + size_t(inTile) * size_t(tile->stride), size_t(tileSide));
            else
                std::memset(target, fill, size_t(tileSide));
        }
        rows_[size_t(r)] = buffer;
    }
}

const uint8_t* CImageRowCache::row(int32_t y)
{
    if (y < 0 || y >= rowCount_)
        return nullptr;
    if (!rows_[size_t(y)])
        loadBlock(y);
    // A row whose allocation failed keeps its null entry, so its next access tries the load again.
    return rows_[size_t(y)] ? rows_[size_t(y)] : zeroRow_;
}

bool CImageRowCache::fillRegion(CImageTile<CImage8>& out, int32_t x, int32_t y, uint8_t value, int32_t tolerance,
                                const TRect* clip, const int64_t* limit)
{
    const bool result = fillRegionCached(*this, out, x, y, value, tolerance, clip, limit);
    releaseRows();
    return result;
}

} // namespace tolv
