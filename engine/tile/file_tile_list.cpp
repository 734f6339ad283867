#include "engine/tile/file_tile_list.h"

#include "engine/base/parallel_for_each.h"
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

// Tiles are packed and unpacked on the pool in slices of this many, so that a thread that is
// done goes on with the next slice.
constexpr int32_t kFileSliceTiles = 8;
// A save packs this many slices before it writes them, which bounds the packed bytes held at once.
constexpr int32_t kFileWindowSlices = 128;

template <class TileImage>
struct TFilePackEntry {
    int32_t col = 0;
    int32_t row = 0;
    const TileImage* tile = nullptr; // null: a cell of the fill
    typename CImageTile<TileImage>::Pixel fill{};
};

// The packed bytes of a tile of one fill value. Every cell of that fill packs to them, so a
// layer's cells of its first few fill values are packed once and copied.
template <class TileImage>
struct TFileFillPack {
    typename CImageTile<TileImage>::Pixel fill{};
    std::vector<uint8_t> packed;
};
constexpr size_t kFileFillPacks = 4;

// One slice of a save: its tiles packed one after another into packed, with their lengths.
template <class TileImage>
struct TFilePackSlice {
    const TFilePackEntry<TileImage>* entries = nullptr;
    int32_t count = 0;
    bool zlib = false;
    const std::vector<TFileFillPack<TileImage>>* fills = nullptr;
    std::vector<uint8_t> packed;
    std::vector<int64_t> lengths;
    bool ok = true;
};

template <class TileImage>
bool filePackTile(const TFilePackEntry<TileImage>& entry, bool zlib, TileImage& scratch, uint8_t* out, int64_t& length)
{
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    const TileImage* tile = entry.tile;
    if (!tile) {
        if (!scratch.resize(128, 128))
            return false;
        scratch.fill(entry.fill);
        tile = &scratch;
    }
    if (zlib)
        return zlibCompressRaw(tile->pixels, raw, out, length, int64_t(raw) * 2);
    length = fastlzCompressAuto(tile->pixels, raw, out);
    return length > 0;
}

template <class TileImage>
void filePackSliceJob(TParallelFuncParam* param)
{
    auto& slice = *static_cast<TFilePackSlice<TileImage>*>(param->item);
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[size_t(raw) * 2]);
    TileImage scratch;
    slice.ok = out != nullptr;
    try {
        for (int32_t i = 0; i < slice.count && slice.ok; ++i) {
            const TFilePackEntry<TileImage>& entry = slice.entries[i];
            const TFileFillPack<TileImage>* known = nullptr;
            if (!entry.tile)
                for (const TFileFillPack<TileImage>& fill : *slice.fills)
                    if (fill.fill == entry.fill)
                        known = &fill;
            if (known) {
                slice.packed.insert(slice.packed.end(), known->packed.begin(), known->packed.end());
                slice.lengths.push_back(int64_t(known->packed.size()));
                continue;
            }
            int64_t length = 0;
            slice.ok = filePackTile(entry, slice.zlib, scratch, out.get(), length);
            if (slice.ok) {
                slice.packed.insert(slice.packed.end(), out.get(), out.get() + length);
                slice.lengths.push_back(length);
            }
        }
    } catch (const std::bad_alloc&) {
        slice.ok = false;
    }
}

// The fill values of the first cells of the list packed once each, up to kFileFillPacks of them.
template <class TileImage>
bool fileFillPacks(const std::vector<TFilePackEntry<TileImage>>& entries, bool zlib,
                   std::vector<TFileFillPack<TileImage>>& fills)
{
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    std::unique_ptr<uint8_t[]> out;
    TileImage scratch;
    for (const TFilePackEntry<TileImage>& entry : entries) {
        if (fills.size() == kFileFillPacks)
            break;
        if (entry.tile || std::any_of(fills.begin(), fills.end(), [&](const auto& f) { return f.fill == entry.fill; }))
            continue;
        if (!out)
            out.reset(new (std::nothrow) uint8_t[size_t(raw) * 2]);
        int64_t length = 0;
        if (!out || !filePackTile(entry, zlib, scratch, out.get(), length))
            return false;
        fills.push_back({entry.fill, std::vector<uint8_t>(out.get(), out.get() + length)});
    }
    return true;
}

} // namespace

template <class TileImage>
bool writeTileList(CFile& file, CImageTile<TileImage>& image, bool zlib)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const uint64_t start = file.count;
    std::vector<TFilePackEntry<TileImage>> entries;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            Pixel fill{};
            const TileImage* tile = image.tileAndFill(col, row, fill);
            if (tile || fill != 0)
                entries.push_back({col, row, tile, fill});
        }
    filePut32(file, uint32_t(entries.size()));
    if (entries.empty())
        return true;
    filePut32(file, kFileTileSide);
    std::vector<TFileFillPack<TileImage>> fills;
    if (!fileFillPacks(entries, zlib, fills))
        return false;
    // Tiles are packed independently, so the bytes are the same whichever thread packs a slice;
    // they are written in the list's order.
    const int64_t total = int64_t(entries.size());
    const int64_t window = int64_t(kFileSliceTiles) * kFileWindowSlices;
    for (int64_t first = 0; first < total; first += window) {
        const int64_t end = std::min(total, first + window);
        std::vector<TFilePackSlice<TileImage>> slices;
        for (int64_t at = first; at < end; at += kFileSliceTiles) {
            TFilePackSlice<TileImage> slice;
            slice.entries = entries.data() + at;
            slice.count = int32_t(std::min<int64_t>(kFileSliceTiles, end - at));
            slice.zlib = zlib;
            slice.fills = &fills;
            slices.push_back(std::move(slice));
        }
        std::vector<void*> items;
        for (TFilePackSlice<TileImage>& slice : slices)
            items.push_back(&slice);
        runParallelForEach(&filePackSliceJob<TileImage>, items, nullptr);
        for (const TFilePackSlice<TileImage>& slice : slices) {
            if (!slice.ok)
                return false;
            const uint8_t* packed = slice.packed.data();
            for (int32_t i = 0; i < slice.count; ++i) {
                const TFilePackEntry<TileImage>& entry = slice.entries[i];
                const int64_t length = slice.lengths[size_t(i)];
                filePut32(file, uint32_t(entry.col));
                filePut32(file, uint32_t(entry.row));
                filePut32(file, zlib ? kFileMethodZlib : kFileMethodFastlz);
                filePut32(file, uint32_t(length));
                file.write(packed, length);
                packed += length;
                const uint8_t zeros[3] = {};
                const uint64_t pad = (4 - (file.count - start) % 4) % 4;
                if (pad > 0)
                    file.write(zeros, int64_t(pad));
            }
        }
    }
    return true;
}

namespace {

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

// One record of a tile list as the reader found it, and what its decode gave.
template <class TileImage>
struct TFileUnpackRecord {
    int32_t col = 0;
    int32_t row = 0;
    uint32_t method = 0;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    TileImage* tile = nullptr; // null: a later record of the same slot replaces this one, or one value
    bool ok = false;
    bool uniform = false;
    typename CImageTile<TileImage>::Pixel value{};
};

template <class TileImage>
struct TFileUnpackSlice {
    TFileUnpackRecord<TileImage>* records = nullptr;
    int32_t count = 0;
};

// A record that a later one replaces is still decoded, into a scratch tile, so that a damaged
// record is found wherever it sits.
template <class TileImage>
void fileUnpackSliceJob(TParallelFuncParam* param)
{
    auto& slice = *static_cast<TFileUnpackSlice<TileImage>*>(param->item);
    constexpr int32_t raw = fileRawTileBytes<TileImage>();
    std::unique_ptr<uint8_t[]> scratch;
    for (int32_t i = 0; i < slice.count; ++i) {
        TFileUnpackRecord<TileImage>& record = slice.records[i];
        if (record.uniform)
            continue;
        uint8_t* out = nullptr;
        if (record.tile) {
            out = reinterpret_cast<uint8_t*>(record.tile->pixels);
        } else {
            if (!scratch)
                scratch.reset(new (std::nothrow) uint8_t[size_t(raw)]);
            out = scratch.get();
        }
        record.ok = out && fileDecodeTile(record.method, record.data, record.size, out, raw) == raw;
        if (record.ok && record.tile)
            record.uniform = record.tile->isUniform(record.value);
    }
}

// A FastLZ record this short may hold a tile of one value (a uniform tile packs to a few hundred
// bytes), which is then found from its data alone: such a slot takes a fill without a tile ever
// being made, written and let go.
constexpr uint32_t kFileUniformProbeBytes = 1024;

// Whether the record's data decode to a tile of one pixel value, and which.
template <class TileImage>
bool fileRecordIsUniform(const TFileUnpackRecord<TileImage>& record, typename CImageTile<TileImage>::Pixel& value)
{
    constexpr bool probed = CImageTile<TileImage>::isDepth32 || CImageTile<TileImage>::isDepth8;
    if (!probed || record.method != kFileMethodFastlz || record.size > kFileUniformProbeBytes)
        return false;
    constexpr int32_t unit = CImageTile<TileImage>::isDepth32 ? 4 : 1;
    uint8_t bytes[4] = {};
    if (!fastlzDecodesToRepeat(record.data, int32_t(record.size), fileRawTileBytes<TileImage>(), unit, bytes))
        return false;
    value = typename CImageTile<TileImage>::Pixel(fileGet32(bytes));
    return true;
}

// A list whose every record is whole (its head in bounds, a known method, data that decode to
// exactly a tile), decoded on the pool into a copy of the image's tables that the image then takes
// over. False, with the image untouched, for any other list: the reader then goes record by record.
template <class TileImage>
bool fileUnpackWhole(CImageTile<TileImage>& image, const uint8_t* list, int64_t length, uint32_t count)
{
    std::vector<TFileUnpackRecord<TileImage>> records;
    int64_t at = 8;
    for (uint32_t i = 0; i < count; ++i) {
        if (length - at < 16)
            return false;
        TFileUnpackRecord<TileImage> record;
        const uint32_t col = fileGet32(list + at);
        const uint32_t row = fileGet32(list + at + 4);
        record.method = fileGet32(list + at + 8);
        record.size = fileGet32(list + at + 12);
        at += 16;
        if (uint64_t(record.size) > uint64_t(length - at) || col >= uint32_t(image.tilesX())
            || row >= uint32_t(image.tilesY()) || record.size == 0
            || (record.method != kFileMethodZlib && record.method != kFileMethodFastlz))
            return false;
        record.col = int32_t(col);
        record.row = int32_t(row);
        record.data = list + at;
        records.push_back(record);
        at = std::min(length, at + (int64_t(record.size) + 3) / 4 * 4);
    }
    CImageTile<TileImage> fresh;
    if (!fresh.shareFrom(image))
        return false;
    // The last record of each slot decodes straight into the slot's tile, every tile made here on
    // this thread; the jobs then write disjoint tiles. A last record of one value needs no tile.
    std::vector<uint8_t> taken(size_t(fresh.tilesX()) * size_t(fresh.tilesY()), 0);
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        uint8_t& slot = taken[size_t(record->col) + size_t(record->row) * size_t(fresh.tilesX())];
        if (slot)
            continue;
        slot = 1;
        if (fileRecordIsUniform(*record, record->value)) {
            record->uniform = true;
            record->ok = true;
            continue;
        }
        record->tile = fresh.tileForOverwrite(record->col, record->row);
        if (!record->tile)
            return false;
    }
    std::vector<TFileUnpackSlice<TileImage>> slices;
    for (size_t first = 0; first < records.size(); first += kFileSliceTiles)
        slices.push_back({records.data() + first, int32_t(std::min<size_t>(kFileSliceTiles, records.size() - first))});
    std::vector<void*> items;
    for (TFileUnpackSlice<TileImage>& slice : slices)
        items.push_back(&slice);
    runParallelForEach(&fileUnpackSliceJob<TileImage>, items, nullptr);
    for (const TFileUnpackRecord<TileImage>& record : records) {
        if (!record.ok)
            return false;
        if (!record.uniform)
            continue;
        fresh.setTileFill(record.col, record.row, record.value);
        // A slot that never had a tile keeps reading its old fill when the new one needs a row
        // table that cannot be had: the record by record reader reports that.
        typename CImageTile<TileImage>::Pixel now{};
        if (!record.tile && (fresh.tileAndFill(record.col, record.row, now) || now != record.value))
            return false;
    }
    // fresh goes when this returns: the image takes its tiles over at the cost of the tables.
    return image.shareFrom(fresh);
}

} // namespace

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
    if (fileUnpackWhole(image, list, length, count))
        return true;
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

#define REDUD_FILE_TILE_LIST(TileImage)                                                                                \
    template bool writeTileList(CFile&, CImageTile<TileImage>&, bool);                                                 \
    template bool readTileList(CImageTile<TileImage>&, const uint8_t*, int64_t);                                       \
    template bool writeRowList(CBitStream&, CImageTile<TileImage>&);                                                   \
    template bool readRowList(CImageTile<TileImage>&, const uint8_t*, int64_t);
REDUD_FILE_TILE_LIST(CImage1)
REDUD_FILE_TILE_LIST(CImage8)
REDUD_FILE_TILE_LIST(CImage32)
#undef REDUD_FILE_TILE_LIST

} // namespace tolv
