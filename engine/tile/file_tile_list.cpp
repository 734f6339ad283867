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

// Decodes one record's data into a raw tile buffer; the number of bytes decoded, 0 when the data do
// not decode. A stream that ends early gives the bytes it holds: the rest of the tile keeps its fill.
int64_t fileDecodeTile(uint32_t method, const uint8_t* data, uint32_t size, uint8_t* raw, int32_t rawBytes)
{
    if (method == kFileMethodZlib) {
        int64_t decoded = 0;
        return zlibUncompressRaw(data, size, raw, decoded, rawBytes) ? decoded : 0;
    }
    if (size > uint32_t(INT32_MAX))
        return 0;
    return fastlzDecompress(data, int32_t(size), raw, rawBytes);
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
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    std::unique_ptr<uint8_t[]> plain(new (std::nothrow) uint8_t[size_t(raw)]);
    if (!plain)
        return false;
    // Records are decoded straight into the image, so a list damaged part way still gives back every
    // tile before the damage. Each record takes at least 16 bytes: the loop ends with the list.
    int64_t at = 8;
    for (uint32_t i = 0; i < count; ++i) {
        if (length - at < 16)
            return false;
        const uint32_t col = fileGet32(list + at);
        const uint32_t row = fileGet32(list + at + 4);
        const uint32_t method = fileGet32(list + at + 8);
        const uint32_t size = fileGet32(list + at + 12);
        at += 16;
        if (uint64_t(size) > uint64_t(length - at) || col >= uint32_t(image.tilesX())
            || row >= uint32_t(image.tilesY()))
            return false;
        // A method this reader does not know leaves its tile as it was; the records after it still count.
        if (method == kFileMethodZlib || method == kFileMethodFastlz) {
            const int64_t decoded = fileDecodeTile(method, list + at, size, plain.get(), raw);
            if (decoded <= 0)
                return false;
            TileImage* tile = image.tileForWrite(int32_t(col), int32_t(row));
            if (!tile)
                return false;
            std::memcpy(tile->pixels, plain.get(), size_t(decoded));
            Pixel value{};
            if (tile->isUniform(value))
                image.setTileFill(int32_t(col), int32_t(row), value);
        }
        at = std::min(length, at + (int64_t(size) + 3) / 4 * 4);
    }
    return true;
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
    // Rows go straight into the image: a list cut part way keeps the rows before the cut.
    bool whole = true;
    for (int64_t at = 0; at < length;) {
        auto* row = image.rowBuffer();
        if (length - at < 4 + int64_t(bytes) || !row) {
            whole = false;
            break;
        }
        const uint32_t y = fileGet32(list + at);
        std::memcpy(row, list + at + 4, size_t(bytes));
        if (y < uint32_t(image.height()))
            image.writeRow(row, 0, int32_t(y), image.width());
        at += 4 + bytes;
    }
    image.collapseUniformTiles();
    return whole;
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
