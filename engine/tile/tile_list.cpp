#include "engine/tile/tile_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/parallel_for_each.h"
#include "engine/codec/fastlz.h"

namespace tolv {

namespace {

// Smallest record: column, row and kind.
constexpr int64_t tileListRecordHead = 12;

template <class TileImage>
constexpr int32_t tileListTileBytes = TTileTraits<TileImage>::rowBytes* tileSide;

// Compressed data is refused beyond twice the tile's size: the encoder never writes more than
// 1/32 over its input, so anything longer is not a block the writer made.
template <class TileImage>
constexpr int32_t tileListMaxPacked = 2 * tileListTileBytes<TileImage>;

// Room the encoder needs for one tile: max(66, 1.05 x input) bytes.
template <class TileImage>
constexpr int32_t tileListPackRoom = tileListTileBytes<TileImage> + tileListTileBytes<TileImage> / 16 + 66;

template <class TileImage>
bool writeTileValue(CBitStream& stream, typename CImageTile<TileImage>::Pixel value)
{
    bool ok = stream.writeInt32(tileRecordUniform);
    if constexpr (std::is_same_v<TileImage, CImage32>)
        ok = ok && stream.writeInt32(int32_t(value));
    else
        ok = ok && stream.writeBytes(&value, 1);
    return ok && stream.padTo4(false);
}

// Bounded reads over the bytes a list holds; every read fails rather than pass the end.
class CTileListCursor {
public:
    CTileListCursor(const uint8_t* data, int64_t length) : data_(data), length_(length) {}

    int64_t remaining() const { return length_ - position_; }
    bool readInt32(int32_t& out)
    {
        if (remaining() < 4)
            return false;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | data_[position_ + i];
        out = int32_t(v);
        position_ += 4;
        return true;
    }
    // The next n bytes, or null when fewer remain.
    const uint8_t* take(int64_t n)
    {
        if (n < 0 || remaining() < n)
            return nullptr;
        const uint8_t* p = data_ + position_;
        position_ += n;
        return p;
    }
    // Skips the padding up to a multiple of 4 from the start.
    bool align4() { return take(((position_ + 3) & ~int64_t(3)) - position_) != nullptr; }

private:
    const uint8_t* data_;
    int64_t length_;
    int64_t position_ = 0;
};

// One slot of the list as the writer packs it: a tile to test for uniformity and, when it is
// not uniform, to compress into its own buffer; or a slot without a tile, written as its fill.
template <class TileImage>
struct TTileListPack {
    using Pixel = typename CImageTile<TileImage>::Pixel;
    int32_t col = 0;
    int32_t row = 0;
    Pixel fill = 0;
    const TileImage* tile = nullptr;
    bool compress = false;
    bool uniform = false;
    Pixel value = 0;
    uint8_t* packed = nullptr;
    int32_t length = 0;
};

template <class TileImage>
void tileListPackJob(TParallelFuncParam* param)
{
    auto* pack = static_cast<TTileListPack<TileImage>*>(param->item);
    pack->uniform = pack->tile->isUniform(pack->value);
    // A tile that does not pack shorter is kept raw: its record is then smaller and its copy cheaper.
    if (!pack->uniform && pack->compress)
        pack->length = fastlzCompressIfShorter(pack->tile->pixels, tileListTileBytes<TileImage>, pack->packed);
}

// Tiles are tested and compressed this many at a time, in parallel, then written in order.
constexpr size_t tileListPackChunk = 48;
// Slots without tiles are written at least this often, so that a large empty area holds no
// long list of them.
constexpr size_t tileListPackSlots = 4096;

// The most a slot's record can take: a tile stored raw or packed (the encoder's room, padded),
// else a value.
template <class TileImage>
constexpr int64_t tileListMostRecord(bool tile, int32_t mode)
{
    if (!tile)
        return tileListRecordHead + 4;
    const int64_t data = mode == tileRecordRaw ? tileListTileBytes<TileImage> : tileListPackRoom<TileImage>;
    return tileListRecordHead + 4 + ((data + 3) & ~int64_t(3));
}

template <class TileImage>
bool writeTileListPacks(CBitStream& stream, std::vector<TTileListPack<TileImage>>& packs, int32_t mode)
{
    std::vector<void*> jobs;
    for (TTileListPack<TileImage>& pack : packs)
        if (pack.tile)
            jobs.push_back(&pack);
    if (!jobs.empty())
        runParallelForEach(tileListPackJob<TileImage>, jobs, nullptr);
    constexpr int32_t tileBytes = tileListTileBytes<TileImage>;
    bool ok = true;
    for (const TTileListPack<TileImage>& pack : packs) {
        if (!ok)
            break;
        ok = stream.writeInt32(pack.col) && stream.writeInt32(pack.row);
        if (!ok)
            break;
        if (!pack.tile) {
            ok = pack.fill != 0 ? writeTileValue<TileImage>(stream, pack.fill) : stream.writeInt32(tileRecordEmpty);
        } else if (pack.uniform) {
            ok = writeTileValue<TileImage>(stream, pack.value);
        } else if (mode == tileRecordRaw || pack.length == 0) {
            ok = stream.writeInt32(tileRecordRaw) && stream.writeInt32(tileBytes)
                && stream.writeBytes(pack.tile->pixels, tileBytes) && stream.padTo4(false);
        } else {
            ok = stream.writeInt32(tileRecordFastLZ) && stream.writeInt32(pack.length)
                && stream.writeBytes(pack.packed, pack.length) && stream.padTo4(false);
        }
        if (!ok)
            break;
    }
    packs.clear();
    return ok;
}

} // namespace

template <class TileImage>
bool writeTileList(TTileList& list, const CImageTile<TileImage>& image, const TRect* rect, int32_t mode)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;

    list.filled = false;
    list.length = 0;
    list.stream.clear();
    if (mode != tileRecordRaw && mode != tileRecordFastLZ)
        return false;

    const TRect area = rect ? *rect : TRect(0, 0, image.width(), image.height());
    int64_t col0 = 0, row0 = 0, cols = 0, rows = 0;
    if (area.w > 0 && area.h > 0) {
        col0 = int64_t(area.x) >> tileShift;
        row0 = int64_t(area.y) >> tileShift;
        cols = ((int64_t(area.x) + area.w + tileMask) >> tileShift) - col0;
        rows = ((int64_t(area.y) + area.h + tileMask) >> tileShift) - row0;
    }
    if (cols * rows > INT32_MAX)
        return false;

    // The stream is sized once for the most the records can take, so that it is never moved while
    // written; pages past what the records fill are never touched, and trim gives them back.
    int64_t most = 4;
    for (int64_t row = row0; row < row0 + rows; ++row)
        for (int64_t col = col0; col < col0 + cols; ++col) {
            const bool addressable = col >= INT32_MIN && col <= INT32_MAX && row >= INT32_MIN && row <= INT32_MAX;
            Pixel fill = 0;
            const bool tile = addressable && image.tileAndFill(int32_t(col), int32_t(row), fill);
            most += tileListMostRecord<TileImage>(tile, mode);
        }
    // A list too long for one reservation, or one the memory refuses at once, grows as it is written.
    if (most <= INT32_MAX)
        list.stream.reserve(int32_t(most));

    // One compression buffer per tile of a chunk, so that the chunk's tiles pack in parallel.
    uint8_t* room = nullptr;
    if (mode == tileRecordFastLZ) {
        room = static_cast<uint8_t*>(allocPixels(uint64_t(tileListPackRoom<TileImage>) * tileListPackChunk));
        if (!room)
            return false;
    }
    CBitStream& stream = list.stream;
    std::vector<TTileListPack<TileImage>> packs;
    packs.reserve(tileListPackChunk);
    size_t tilesInChunk = 0;
    bool ok = stream.writeInt32(int32_t(cols * rows));
    for (int64_t row = row0; ok && row < row0 + rows; ++row) {
        for (int64_t col = col0; ok && col < col0 + cols; ++col) {
            // Slots outside the grid (or beyond 32-bit tile numbers) read as the default fill.
            const bool addressable = col >= INT32_MIN && col <= INT32_MAX && row >= INT32_MIN && row <= INT32_MAX;
            TTileListPack<TileImage> pack;
            pack.col = int32_t(col);
            pack.row = int32_t(row);
            Pixel fill = image.defaultFill();
            pack.tile = addressable ? image.tileAndFill(int32_t(col), int32_t(row), fill) : nullptr;
            pack.fill = fill;
            if (pack.tile) {
                pack.compress = room != nullptr;
                pack.packed = room ? room + tilesInChunk * size_t(tileListPackRoom<TileImage>) : nullptr;
                ++tilesInChunk;
            }
            packs.push_back(pack);
            if (tilesInChunk == tileListPackChunk || packs.size() >= tileListPackSlots) {
                ok = writeTileListPacks(stream, packs, mode);
                tilesInChunk = 0;
            }
        }
    }
    ok = ok && writeTileListPacks(stream, packs, mode);
    std::free(room);
    if (!ok) {
        stream.clear();
        return false;
    }
    stream.trim();
    list.length = stream.position();
    list.filled = true;
    return true;
}

template bool writeTileList(TTileList&, const CImageTile<CImage32>&, const TRect*, int32_t);
template bool writeTileList(TTileList&, const CImageTile<CImage8>&, const TRect*, int32_t);
template bool writeTileList(TTileList&, const CImageTile<CImage1>&, const TRect*, int32_t);

// Two passes over the list: the first checks its whole structure and applies nothing, so a
// list that is cut short or carries impossible numbers is refused with the image untouched;
// the second applies the records, each whole or not at all.
template <class TileImage>
bool CImageTile<TileImage>::restoreTiles(const TTileList& list)
{
    if (!list.filled)
        return true;
    if (list.length < 0 || list.length > list.stream.capacity() || (list.length > 0 && !list.stream.data()))
        return false;

    uint8_t* decoded = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        const bool apply = pass == 1;
        CTileListCursor in(list.stream.data(), list.length);
        int32_t count = 0;
        if (!in.readInt32(count) || count < 0 || count > in.remaining() / tileListRecordHead)
            return false;
        if (apply) {
            decoded = static_cast<uint8_t*>(allocPixels(tileBytes));
            if (!decoded)
                return false;
        }
        bool ok = true;
        for (int32_t i = 0; ok && i < count; ++i) {
            int32_t col = 0, row = 0, kind = 0;
            ok = in.readInt32(col) && in.readInt32(row) && in.readInt32(kind);
            if (!ok)
                break;
            if (kind == tileRecordEmpty) {
                if (apply && containsTile(col, row))
                    ok = replaceWithFill(col, row, defaultFill_);
                continue;
            }
            ok = containsTile(col, row);
            if (!ok)
                break;
            if (kind == tileRecordUniform) {
                Pixel value = 0;
                if constexpr (isDepth32) {
                    int32_t v = 0;
                    ok = in.readInt32(v);
                    value = Pixel(v);
                } else {
                    const uint8_t* p = in.take(1);
                    ok = p != nullptr;
                    value = ok ? *p : 0;
                }
                ok = ok && in.align4();
                // A fill whose row table cannot be allocated ends the restore like a tile.
                if (ok && apply)
                    ok = replaceWithFill(col, row, value);
                continue;
            }
            int32_t length = 0;
            ok = (kind == tileRecordRaw || kind == tileRecordFastLZ) && in.readInt32(length) && length >= 0
                && length <= (kind == tileRecordRaw ? tileBytes : tileListMaxPacked<TileImage>);
            const uint8_t* data = ok ? in.take(length) : nullptr;
            ok = ok && data && in.align4();
            if (!ok || !apply)
                continue;
            int32_t n = length;
            if (kind == tileRecordFastLZ) {
                n = fastlzDecompress(data, length, decoded, tileBytes);
                ok = n > 0;
                data = decoded;
            }
            // A tile that cannot be allocated ends the restore with its slot as it was.
            TileImage* tile = ok ? tileForWrite(col, row) : nullptr;
            ok = tile != nullptr;
            if (ok)
                std::memcpy(tile->pixels, data, size_t(n));
        }
        if (!ok) {
            std::free(decoded);
            return false;
        }
    }
    std::free(decoded);
    return true;
}

template bool CImageTile<CImage32>::restoreTiles(const TTileList&);
template bool CImageTile<CImage8>::restoreTiles(const TTileList&);
template bool CImageTile<CImage1>::restoreTiles(const TTileList&);

} // namespace tolv
