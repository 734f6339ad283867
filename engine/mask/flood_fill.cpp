#include "engine/mask/flood_fill.h"

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/pixel/flood_match.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// A tile's pixels as the fill sees them, one bit a pixel (bit i of word i / 64 of a row): set where
// the pixel may still be filled (it matches the seed, lies inside the limit and the mask is 0
// there), clear where it may not or already is. A bit a pixel keeps the working memory of a fill
// an eighth of the tiles it visits, which is what the first fill after start pays for in fresh
// pages.
constexpr int32_t floodWordBits = 64;
constexpr int32_t floodRowWords = tileSide / floodWordBits;

struct TFloodOpen {
    uint64_t words[tileSide * floodRowWords];
};

constexpr uint8_t floodOpenByte = 0xFF;

// Eight open bytes (0xFF or 0) as eight bits, the first byte in the lowest: each byte's low bit is
// moved to its place by one multiply whose partial products never overlap.
inline uint64_t floodPackBytes(const uint8_t* bytes)
{
    constexpr uint64_t lowBits = 0x0101010101010101ull;
    constexpr uint64_t gather = 0x0102040810204080ull;
    uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return ((word & lowBits) * gather) >> 56;
}

// The bits [from, to) of one word (0 <= from < to <= 64).
inline uint64_t floodBitRange(int32_t from, int32_t to)
{
    const uint64_t high = to == floodWordBits ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
    return high & ~((uint64_t(1) << from) - 1);
}

// The 8-bit match rule as a range test: values within the tolerance around the seed.
struct TFloodRange8 {
    uint8_t low;
    uint8_t span;

    TFloodRange8(uint8_t seed, int32_t tolerance)
    {
        const int32_t t = tolerance < 0 ? 0 : tolerance > 255 ? 255 : tolerance;
        const int32_t lo = seed - t < 0 ? 0 : seed - t;
        const int32_t hi = seed + t > 255 ? 255 : seed + t;
        low = uint8_t(lo);
        span = uint8_t(hi - lo);
    }
    bool holds(uint8_t v) const { return uint8_t(v - low) <= span; }
};

// The scanline fill of a tiled reference. Each tile's open bytes are made once, at the first
// visit, so the match rule runs once per pixel and the runs are then found eight bytes at a
// time; a region costs what it covers, whatever the size of the image. Runs are 4-connected
// and marked when found, so no pixel is filled twice.
template <class TileImage>
class TTiledFlood {
public:
    using Image = CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;
    using Store = typename Image::Store;

    TTiledFlood(const Image& image, CImageTile<CImage8>& mask, uint8_t mark, int32_t tolerance, const TRect& limit)
        : image_(image), mask_(mask), mark_(mark), tolerance_(tolerance), limit_(limit),
          tiles_(size_t(image.tilesX()) * size_t(image.tilesY())), maskTiles_(tiles_.size(), nullptr)
    {
    }

    void run(int32_t x, int32_t y)
    {
        seed_ = read(x, y);
        const uint64_t* row = openRow(x >> tileShift, y);
        if (!row || ((row[(x & tileMask) / floodWordBits] >> (x & (floodWordBits - 1))) & 1) == 0)
            return;
        const int32_t left = runStart(y, x);
        const int32_t right = runEnd(y, x, limit_.x + limit_.w);
        take(y, left, right, y, 0, 0);
        while (!spans_.empty()) {
            const TSpan span = spans_.back();
            spans_.pop_back();
            // Toward the row it was found from, only the columns past that row's span can hold
            // anything new: the span itself is taken.
            for (const int32_t beside : {span.y - 1, span.y + 1}) {
                if (beside < limit_.y || beside >= limit_.y + limit_.h)
                    continue;
                if (beside != span.from) {
                    scanRow(span, beside, span.left, span.right);
                    continue;
                }
                if (span.left < span.fromLeft)
                    scanRow(span, beside, span.left, span.fromLeft);
                if (span.fromRight < span.right)
                    scanRow(span, beside, span.fromRight, span.right);
            }
        }
    }

private:
    // A taken run [left, right) of row y, found beside the run [fromLeft, fromRight) of row from.
    struct TSpan {
        int32_t y;
        int32_t left;
        int32_t right;
        int32_t from;
        int32_t fromLeft;
        int32_t fromRight;
    };

    Pixel read(int32_t x, int32_t y) const
    {
        Pixel fill = 0;
        const TileImage* tile = image_.tileAndFill(x >> tileShift, y >> tileShift, fill);
        Pixel v = fill;
        if (tile)
            v = Image::PixelTraits::read(
                reinterpret_cast<const Store*>(tile->pixels + size_t(y & tileMask) * size_t(tile->stride)),
                x & tileMask);
        if constexpr (Image::isDepth1)
            return v & 1;
        else if constexpr (Image::isDepth32)
            return (v >> 24) == 0 ? Pixel(0) : v;
        else
            return v;
    }

    bool matches(Pixel v) const
    {
        if constexpr (Image::isDepth1)
            return (v & 1) == seed_;
        else if constexpr (Image::isDepth8)
            return !valueDiffers8(v, seed_, tolerance_);
        else
            return !colorDiffers32((v >> 24) == 0 ? 0u : v, seed_, tolerance_);
    }

    // The open bytes of one row of a source tile; the mask, the limit and the image's edge close
    // the bytes they cover afterwards.
    void openSourceRow(const TileImage* tile, Pixel fill, int32_t j, uint8_t* out) const
    {
        if (!tile) {
            std::memset(out, matches(fill) ? floodOpenByte : 0, size_t(tileSide));
            return;
        }
        const Store* line = reinterpret_cast<const Store*>(tile->pixels + size_t(j) * size_t(tile->stride));
        if constexpr (Image::isDepth8) {
            const TFloodRange8 range(seed_, tolerance_);
            for (int32_t i = 0; i < tileSide; ++i)
                out[i] = range.holds(line[i]) ? floodOpenByte : 0;
        } else if constexpr (Image::isDepth32) {
            // The very word of the seed always matches (transparent pixels as 0), and below a
            // tolerance of 2 nothing else does. The words are compared first: a row inside a
            // region of one colour is done then, and only the other pixels of a row take the
            // tolerance's test.
            bool exact = true;
            for (int32_t i = 0; i < tileSide; ++i) {
                const uint32_t v = (line[i] >> 24) == 0 ? 0u : line[i];
                const bool same = v == seed_;
                out[i] = same ? floodOpenByte : 0;
                exact &= same;
            }
            if (exact || tolerance_ <= 1)
                return;
            for (int32_t i = 0; i < tileSide; ++i)
                if (out[i] == 0)
                    out[i] = matches(line[i]) ? floodOpenByte : 0;
        } else {
            for (int32_t i = 0; i < tileSide; ++i)
                out[i] = matches(Image::PixelTraits::read(line, i)) ? floodOpenByte : 0;
        }
    }

    // Row y of the open bits of tile column col, made at the first visit of the tile; null when
    // they cannot be allocated (the tile then stays unfilled).
    uint64_t* openRow(int32_t col, int32_t y)
    {
        const int32_t tileRow = y >> tileShift;
        std::unique_ptr<TFloodOpen>& slot = tiles_[size_t(tileRow) * size_t(image_.tilesX()) + size_t(col)];
        if (!slot) {
            slot.reset(new (std::nothrow) TFloodOpen);
            if (!slot)
                return nullptr;
            makeOpen(col, tileRow, *slot);
        }
        return slot->words + size_t(y & tileMask) * floodRowWords;
    }

    void makeOpen(int32_t col, int32_t tileRow, TFloodOpen& open) const
    {
        Pixel fill = 0;
        const TileImage* tile = image_.tileAndFill(col, tileRow, fill);
        uint8_t maskFill = 0;
        const CImage8* maskTile = mask_.tileAndFill(col, tileRow, maskFill);
        const int32_t x0 = col * tileSide;
        const int32_t y0 = tileRow * tileSide;
        // The columns of the tile inside the limit (which lies inside the image).
        const int32_t from = limit_.x > x0 ? limit_.x - x0 : 0;
        const int32_t to = limit_.x + limit_.w - x0 < tileSide ? limit_.x + limit_.w - x0 : tileSide;
        alignas(8) uint8_t bytes[tileSide];
        for (int32_t j = 0; j < tileSide; ++j) {
            uint64_t* out = open.words + size_t(j) * floodRowWords;
            const int32_t y = y0 + j;
            if (y < limit_.y || y >= limit_.y + limit_.h || from >= to || (!maskTile && maskFill != 0)) {
                std::memset(out, 0, sizeof(uint64_t) * floodRowWords);
                continue;
            }
            openSourceRow(tile, fill, j, bytes);
            if (maskTile) {
                const uint8_t* m = maskTile->pixels + size_t(j) * size_t(maskTile->stride);
                for (int32_t i = 0; i < tileSide; ++i)
                    bytes[i] = m[i] == 0 ? bytes[i] : 0;
            }
            std::memset(bytes, 0, size_t(from));
            std::memset(bytes + to, 0, size_t(tileSide - to));
            for (int32_t w = 0; w < floodRowWords; ++w) {
                uint64_t word = 0;
                for (int32_t k = 0; k < floodWordBits / 8; ++k)
                    word |= floodPackBytes(bytes + w * floodWordBits + k * 8) << (k * 8);
                out[w] = word;
            }
        }
    }

    // The first x in [x, end) whose open bit is set (wanted true) or clear (wanted false), end
    // when none.
    int32_t nextWithBit(int32_t y, int32_t x, int32_t end, bool wanted)
    {
        while (x < end) {
            const int32_t base = x & ~tileMask;
            const uint64_t* row = openRow(x >> tileShift, y);
            if (!row) {
                // A tile whose bits could not be allocated ends a run and is passed over by a search.
                if (!wanted)
                    return x;
                x = base + tileSide < end ? base + tileSide : end;
                continue;
            }
            const int32_t last = end - base < tileSide ? end - base : tileSide;
            for (int32_t w = (x - base) / floodWordBits; w * floodWordBits < last; ++w) {
                uint64_t bits = wanted ? row[w] : ~row[w];
                const int32_t first = x - base - w * floodWordBits;
                if (first > 0)
                    bits &= ~((uint64_t(1) << first) - 1);
                if (bits != 0) {
                    const int32_t i = w * floodWordBits + std::countr_zero(bits);
                    return i < last ? base + i : end;
                }
            }
            x = base + last;
        }
        return end;
    }

    // The first x in [x, end) whose open bit is clear (end when none): the end of a run.
    int32_t runEnd(int32_t y, int32_t x, int32_t end) { return nextWithBit(y, x, end, false); }

    // The first x in [x, end) whose open bit is set, end when none.
    int32_t nextOpen(int32_t y, int32_t x, int32_t end) { return nextWithBit(y, x, end, true); }

    // The first x of the run of open bits ending at x (x itself open).
    int32_t runStart(int32_t y, int32_t x)
    {
        const int32_t begin = limit_.x;
        while (x > begin) {
            const int32_t base = (x - 1) & ~tileMask;
            const uint64_t* row = openRow((x - 1) >> tileShift, y);
            if (!row)
                return x;
            const int32_t first = begin > base ? begin - base : 0;
            // The clear bits of [first, x - base), the last of them closing the run.
            for (int32_t w = (x - 1 - base) / floodWordBits; w >= first / floodWordBits; --w) {
                const int32_t lo = first > w * floodWordBits ? first - w * floodWordBits : 0;
                const int32_t hi =
                    x - base - w * floodWordBits < floodWordBits ? x - base - w * floodWordBits : floodWordBits;
                const uint64_t closed = ~row[w] & floodBitRange(lo, hi);
                if (closed != 0)
                    return base + w * floodWordBits + (floodWordBits - 1 - std::countl_zero(closed)) + 1;
            }
            x = base + first;
        }
        return x;
    }

    // Fills [left, right) of row y, closes its open bits and keeps it to look beside.
    void take(int32_t y, int32_t left, int32_t right, int32_t from, int32_t fromLeft, int32_t fromRight)
    {
        const int32_t tileRow = y >> tileShift;
        for (int32_t x = left; x < right;) {
            const int32_t col = x >> tileShift;
            const int32_t stop = (col + 1) << tileShift < right ? (col + 1) << tileShift : right;
            if (uint64_t* row = openRow(col, y)) {
                const int32_t base = col << tileShift;
                for (int32_t i = x - base; i < stop - base;) {
                    const int32_t w = i / floodWordBits;
                    const int32_t to = stop - base < (w + 1) * floodWordBits ? stop - base : (w + 1) * floodWordBits;
                    row[w] &= ~floodBitRange(i - w * floodWordBits, to - w * floodWordBits);
                    i = to;
                }
            }
            CImage8*& target = maskTiles_[size_t(tileRow) * size_t(image_.tilesX()) + size_t(col)];
            if (!target)
                target = mask_.tileForWrite(col, tileRow);
            if (target)
                std::memset(target->pixels + size_t(y & tileMask) * size_t(target->stride) + (x & tileMask), mark_,
                            size_t(stop - x));
            x = stop;
        }
        spans_.push_back({y, left, right, from, fromLeft, fromRight});
    }

    // Takes every run of row y that meets the columns [left, right) of the run beside it.
    void scanRow(const TSpan& beside, int32_t y, int32_t left, int32_t right)
    {
        const int32_t end = limit_.x + limit_.w;
        for (int32_t x = nextOpen(y, left, right); x < right; x = nextOpen(y, x, right)) {
            const int32_t start = x == left ? runStart(y, x) : x;
            x = runEnd(y, x, end);
            take(y, start, x, beside.y, beside.left, beside.right);
        }
    }

    const Image& image_;
    CImageTile<CImage8>& mask_;
    uint8_t mark_;
    int32_t tolerance_;
    TRect limit_;
    Pixel seed_ = 0;
    std::vector<std::unique_ptr<TFloodOpen>> tiles_;
    std::vector<CImage8*> maskTiles_;
    std::vector<TSpan> spans_;
};

} // namespace

template <class TileImage>
bool floodFill(const CImageTile<TileImage>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark,
               int32_t tolerance, const TRect* limit) requires CImageTile<TileImage>::isLayerDepth
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    // The limit kept to the image and to the mask; a seed outside it fills nothing.
    TRect bounds(0, 0, image.width() < mask.width() ? image.width() : mask.width(),
                 image.height() < mask.height() ? image.height() : mask.height());
    if (limit)
        intersectRect(bounds, bounds, *limit);
    if (!bounds.contains(x, y))
        return true;
    TTiledFlood<TileImage>(image, mask, mark, tolerance, bounds).run(x, y);
    return true;
}

template bool floodFill(const CImageTile<CImage32>&, CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                        const TRect*);
template bool floodFill(const CImageTile<CImage8>&, CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                        const TRect*);
template bool floodFill(const CImageTile<CImage1>&, CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                        const TRect*);

} // namespace tolv
