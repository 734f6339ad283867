#include "engine/tile/file_tile_list.h"

#include "engine/codec/fastlz.h"
#include "engine/codec/zlib_raw.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace tolv {

namespace {

constexpr uint32_t kFileTileSide = 128;
constexpr uint32_t kFileMethodZlib = 0;
constexpr uint32_t kFileMethodFastlz = 2;

template <class TileImage>
constexpr int32_t fileRawTileBytes()
{
    return int32_t(128 * 128 * CImageTile<TileImage>::bytesPerPixel());
}

template <class TileImage>
constexpr int32_t fileRowBytes(int32_t width)
{
    return int32_t((int64_t(width) + 63) / 64 * int64_t(64 * CImageTile<TileImage>::bytesPerPixel()));
}

uint32_t fileGet32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void filePut32(CFile& file, uint32_t value)
{
    file.writeInt32(int32_t(value));
}

} // namespace

template <class TileImage>
bool writeTileList(CFile& file, CImageTile<TileImage>& image, bool zlib)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const uint64_t start = file.count;
    uint32_t count = 0;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            Pixel fill{};
            if (image.tileAndFill(col, row, fill) || fill != 0)
                ++count;
        }
    filePut32(file, count);
    if (count == 0)
        return true;
    filePut32(file, kFileTileSide);
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[size_t(raw) * 2]);
    if (!packed)
        return false;
    TileImage scratch;
    bool ok = true;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            Pixel fill{};
            const TileImage* tile = image.tileAndFill(col, row, fill);
            if (!tile && fill == 0)
                continue;
            if (!tile) {
                if (!scratch.resize(128, 128)) {
                    ok = false;
                    continue;
                }
                scratch.fill(fill);
                tile = &scratch;
            }
            int64_t length = 0;
            if (zlib) {
                if (!zlibCompressRaw(tile->pixels, raw, packed.get(), length, int64_t(raw) * 2)) {
                    ok = false;
                    continue;
                }
            } else {
                length = fastlzCompressAuto(tile->pixels, raw, packed.get());
                if (length <= 0) {
                    ok = false;
                    continue;
                }
            }
            filePut32(file, uint32_t(col));
            filePut32(file, uint32_t(row));
            filePut32(file, zlib ? kFileMethodZlib : kFileMethodFastlz);
            filePut32(file, uint32_t(length));
            file.write(packed.get(), length);
            const uint8_t zeros[3] = {};
            const uint64_t pad = (4 - (file.count - start) % 4) % 4;
            if (pad > 0)
                file.write(zeros, int64_t(pad));
        }
    return ok;
}

template <class TileImage>
bool readTileList(CImageTile<TileImage>& image, const uint8_t* list, int64_t length)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    if (length == 0)
        return true;
    if (!list || length < 4)
        return false;
    const uint32_t count = fileGet32(list);
    if (count == 0)
        return true;
    if (length < 8 || fileGet32(list + 4) != kFileTileSide)
        return false;
    // Every record needs at least its 16-byte head: a count that cannot fit fails before any work.
    if (uint64_t(count) > uint64_t(length - 8) / 16)
        return false;
    CImageTile<TileImage> fresh;
    if (!fresh.copyFrom(image))
        return false;
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    int64_t at = 8;
    for (uint32_t i = 0; i < count; ++i) {
        if (length - at < 16)
            return false;
        const uint32_t col = fileGet32(list + at);
        const uint32_t row = fileGet32(list + at + 4);
        const uint32_t method = fileGet32(list + at + 8);
        const uint32_t size = fileGet32(list + at + 12);
        at += 16;
        if (uint64_t(size) > uint64_t(length - at) || col >= uint32_t(fresh.tilesX())
            || row >= uint32_t(fresh.tilesY()) || size == 0)
            return false;
        TileImage* tile = fresh.tileForWrite(int32_t(col), int32_t(row));
        if (!tile)
            return false;
        int64_t decoded = 0;
        if (method == kFileMethodZlib) {
            if (!zlibUncompressRaw(list + at, size, tile->pixels, decoded, raw))
                return false;
        } else if (method == kFileMethodFastlz) {
            if (size > uint32_t(INT32_MAX))
                return false;
            decoded = fastlzDecompress(list + at, int32_t(size), tile->pixels, raw);
        } else {
            return false;
        }
        if (decoded != raw)
            return false;
        Pixel value{};
        if (tile->isUniform(value))
            fresh.setTileFill(int32_t(col), int32_t(row), value);
        at += (int64_t(size) + 3) / 4 * 4;
        if (at > length)
            at = length;
    }
    return image.copyFrom(fresh);
}

template <class TileImage>
bool writeRowList(CBitStream& stream, CImageTile<TileImage>& image)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const int32_t bytes = fileRowBytes<TileImage>(image.width());
    for (int32_t tileRow = 0; tileRow < image.tilesY(); ++tileRow) {
        bool content = false;
        for (int32_t col = 0; col < image.tilesX() && !content; ++col) {
            Pixel fill{};
            content = image.tileAndFill(col, tileRow, fill) || fill != image.defaultFill();
        }
        if (!content)
            continue;
        for (int32_t y = tileRow * 128; y < std::min(image.height(), tileRow * 128 + 128); ++y) {
            const auto* row = image.readRow(0, y, image.width());
            if (!row || !stream.writeInt32(y) || !stream.writeBytes(row, bytes))
                return false;
        }
    }
    return true;
}

template <class TileImage>
bool readRowList(CImageTile<TileImage>& image, const uint8_t* list, int64_t length)
{
    if (length == 0)
        return true;
    if (!list || length < 0)
        return false;
    const int32_t bytes = fileRowBytes<TileImage>(image.width());
    CImageTile<TileImage> fresh;
    if (!fresh.copyFrom(image))
        return false;
    for (int64_t at = 0; at < length;) {
        if (length - at < 4 + int64_t(bytes))
            return false;
        const uint32_t y = fileGet32(list + at);
        auto* row = fresh.rowBuffer();
        if (!row)
            return false;
        std::memcpy(row, list + at + 4, size_t(bytes));
        if (y < uint32_t(fresh.height()))
            fresh.writeRow(row, 0, int32_t(y), fresh.width());
        at += 4 + bytes;
    }
    fresh.collapseUniformTiles();
    return image.copyFrom(fresh);
}

#define REDUD_FILE_TILE_LIST(TileImage)                                                                         \
    template bool writeTileList(CFile&, CImageTile<TileImage>&, bool);                                         \
    template bool readTileList(CImageTile<TileImage>&, const uint8_t*, int64_t);                               \
    template bool writeRowList(CBitStream&, CImageTile<TileImage>&);                                           \
    template bool readRowList(CImageTile<TileImage>&, const uint8_t*, int64_t);
REDUD_FILE_TILE_LIST(CImage1)
REDUD_FILE_TILE_LIST(CImage8)
REDUD_FILE_TILE_LIST(CImage32)
#undef REDUD_FILE_TILE_LIST

} // namespace tolv
