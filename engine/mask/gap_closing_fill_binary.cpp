#include "engine/mask/gap_closing_fill_binary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include <immintrin.h>

#include "engine/base/alloc_pixels.h"
#include "engine/geometry/rect.h"
#include "engine/mask/gap_bit_lines.h"
#include "engine/mask/gap_fill_timing.h"
#include "engine/pixel/kernel_isa.h"

namespace tolv {

namespace {

// Deeper closings reach past that word and go the byte way.
constexpr int32_t gbMaxLevel = 31;
// The boundary's bytes become bits in bands of rows, half a tile wide, as the work reads them.
constexpr int32_t gbBandRows = 16;
constexpr int32_t gbBands = tileSide / gbBandRows;
static_assert(tileSide % gbWordBits == 0 && gbBands * gbTileWords <= 16);

// Bits of the bytes p[0 .. valid) that are not 0 (Nonzero) or that are 255 (binary stays true
// only while every byte is 0 or 255).
template <bool Nonzero>
uint64_t gbPackBytes(const uint8_t* p, int32_t valid, bool& binary)
{
    uint64_t ones = 0;
    uint64_t zeros = 0;
#if defined(__SSE2__)
    if (valid == gbWordBits) {
        const __m128i zero = _mm_setzero_si128();
        __m128i other = zero;
        for (int32_t i = 0; i < gbWordBits; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (Nonzero) {
                zeros |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) << i;
            } else {
                // 255 where the top bit is set, 0 elsewhere: a byte that differs is neither.
                const __m128i top = _mm_cmplt_epi8(v, zero);
                other = _mm_or_si128(other, _mm_xor_si128(v, top));
                ones |= uint64_t(uint32_t(_mm_movemask_epi8(top))) << i;
            }
        }
        if (Nonzero)
            return ~zeros;
        binary = binary && _mm_movemask_epi8(_mm_cmpeq_epi8(other, zero)) == 0xFFFF;
        return ones;
    }
#endif
    for (int32_t i = 0; i < valid; ++i) {
        ones |= uint64_t(p[i] == 255) << i;
        zeros |= uint64_t(p[i] == 0) << i;
    }
    const uint64_t inside = valid >= gbWordBits ? gbAll : (uint64_t(1) << valid) - 1;
    if (Nonzero)
        return ~zeros & inside;
    binary = binary && ((ones | zeros) & inside) == inside;
    return ones;
}

// gbPackBytes<false> over `rows` whole words of 64 bytes, `stride` bytes apart, into every
// gbTileWords-th word of out, 32 bytes a step; false when a byte is neither 0 nor 255.
[[gnu::target("avx2")]] bool gbPackWordsAvx2(const uint8_t* p, size_t stride, uint64_t* out, int32_t rows)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i other = zero;
    for (int32_t i = 0; i < rows; ++i, p += stride) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        // 255 where the top bit is set, 0 elsewhere: a byte that differs is neither.
        other = _mm256_or_si256(other, _mm256_xor_si256(a, _mm256_cmpgt_epi8(zero, a)));
        other = _mm256_or_si256(other, _mm256_xor_si256(b, _mm256_cmpgt_epi8(zero, b)));
        out[size_t(i) * gbTileWords] =
            uint64_t(uint32_t(_mm256_movemask_epi8(a))) | uint64_t(uint32_t(_mm256_movemask_epi8(b))) << 32;
    }
    return _mm256_testz_si256(other, other) != 0;
}

// The eight bytes of each byte of bits: 255 where the bit is set, 0 elsewhere.
constexpr std::array<uint64_t, 256> gbByteBits = [] {
    std::array<uint64_t, 256> bytes{};
    for (uint32_t v = 0; v < 256; ++v)
        for (uint32_t b = 0; b < 8; ++b)
            bytes[v] |= uint64_t((v >> b) & 1 ? 0xFF : 0) << (8 * b);
    return bytes;
}();

// A tile's plane of bits as its bytes (255 where a bit is set, 0 elsewhere), rows stride apart.
void gbExpandPlane(const uint64_t* plane, uint8_t* pixels, size_t stride)
{
    for (int32_t j = 0; j < tileSide; ++j, pixels += stride)
        for (int32_t h = 0; h < gbTileWords; ++h) {
            const uint64_t word = plane[size_t(j) * gbTileWords + size_t(h)];
            for (int32_t i = 0; i < 8; ++i) {
                const uint64_t bytes = gbByteBits[(word >> (8 * i)) & 0xFF];
                std::memcpy(pixels + h * gbWordBits + 8 * i, &bytes, sizeof bytes);
            }
        }
}

// gbExpandPlane 32 pixels a step: each byte of the bits spread over eight lanes, each lane
// tested against its own bit.
[[gnu::target("avx2")]] void gbExpandPlaneAvx2(const uint64_t* plane, uint8_t* pixels, size_t stride)
{
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 3, 3, 3);
    const __m256i laneBits = _mm256_set1_epi64x(int64_t(0x8040201008040201ull));
    for (int32_t j = 0; j < tileSide; ++j, pixels += stride)
        for (int32_t q = 0; q < tileSide / 32; ++q) {
            uint32_t bits = 0;
            std::memcpy(&bits, reinterpret_cast<const uint8_t*>(plane + size_t(j) * gbTileWords) + 4 * q, sizeof bits);
            const __m256i lanes =
                _mm256_and_si256(_mm256_shuffle_epi8(_mm256_set1_epi32(int32_t(bits)), spread), laneBits);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 32 * q), _mm256_cmpeq_epi8(lanes, laneBits));
        }
}

constexpr int32_t gbPlane = tileSide * gbTileWords;
// The final fill keeps four words for each word of a tile, side by side so that a scan reads one
// place: the region, the allowed mask, the gaps, and the pixels the first phase runs along (the
// region's allowed pixels that are not gaps).
enum TGbFinalWord : int32_t { gbRunWord, gbRegionWord, gbAllowedWord, gbGapWord, gbFinalWordCount };
constexpr int32_t gbFinalPlane = gbPlane * gbFinalWordCount;
constexpr int32_t gbClosedLines = tileSide + 2;

// A row of a tile's final words from its lines, allowed mask and closed lines of the gaps (a
// tile's words each), flip turning the lines into the region: the gaps are the closed lines off
// the lines.
inline void gbFinalRow(uint64_t* words, const uint64_t* lines, const uint64_t* allowed, const uint64_t* closed,
                       uint64_t flip)
{
#if defined(__SSE2__)
    // The row's two words of each kind in a register, interleaved into place as they are stored.
    static_assert(gbTileWords == 2 && gbRunWord == 0 && gbRegionWord == 1 && gbAllowedWord == 2 && gbGapWord == 3);
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(allowed));
    const __m128i gap = _mm_andnot_si128(l, _mm_loadu_si128(reinterpret_cast<const __m128i*>(closed)));
    const __m128i region = _mm_xor_si128(l, _mm_set1_epi64x(int64_t(flip)));
    const __m128i run = _mm_andnot_si128(gap, _mm_and_si128(region, a));
    __m128i* out = reinterpret_cast<__m128i*>(words);
    _mm_storeu_si128(out, _mm_unpacklo_epi64(run, region));
    _mm_storeu_si128(out + 1, _mm_unpacklo_epi64(a, gap));
    _mm_storeu_si128(out + 2, _mm_unpackhi_epi64(run, region));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi64(a, gap));
#else
    for (int32_t h = 0; h < gbTileWords; ++h, words += gbFinalWordCount) {
        const uint64_t gap = closed[h] & ~lines[h];
        const uint64_t region = lines[h] ^ flip;
        words[gbRunWord] = region & allowed[h] & ~gap;
        words[gbRegionWord] = region;
        words[gbAllowedWord] = allowed[h];
        words[gbGapWord] = gap;
    }
#endif
}
// The gaps are the lines' closing by this radius, whatever the level, over a tile's rows and the
// closing's reach each side.
constexpr int32_t gbGapRadius = 2;
constexpr int32_t gbGapLines = tileSide + 4 * gbGapRadius;
// The closed lines of a tile with no boundary near it.
const TGbLine gbNoLines[gbClosedLines] = {};

// Words for the planes of one click, handed out from blocks cut from huge pages that outlast the click:
// a click writes its planes through as it makes them, and a first click (or one after the heap went back
// to the system) faulted each in 4 KiB at a time, which cost more than making them. The next click takes
// the same blocks, already in memory.
class CGbArena {
public:
    CGbArena() = default;
    CGbArena(const CGbArena&) = delete;
    CGbArena& operator=(const CGbArena&) = delete;
    ~CGbArena()
    {
        for (uint64_t* block : blocks_)
            if (!blockSource().give(block))
                delete[] block;
    }

    uint64_t* take(size_t words)
    {
        if (blocks_.empty() || used_ + words > blockWords) {
            auto* block = static_cast<uint64_t*>(blockSource().take());
            blocks_.push_back(block ? block : new uint64_t[blockWords]);
            used_ = 0;
        }
        uint64_t* p = blocks_.back() + used_;
        used_ += words;
        return p;
    }
    uint64_t* takeZeroed(size_t words)
    {
        uint64_t* p = take(words);
        std::memset(p, 0, words * sizeof(uint64_t));
        return p;
    }

private:
    static constexpr size_t blockWords = 32 * gbPlane;
    // Shared by the clicks of every thread; never destroyed, as blocks may come back at exit.
    static CHugePageBlocks& blockSource()
    {
        static auto* blocks = new CHugePageBlocks(blockWords * sizeof(uint64_t));
        return *blocks;
    }
    std::vector<uint64_t*> blocks_;
    size_t used_ = 0;
};

// The boundary's bits of one tile, made a band at a time.
struct TGbSource {
    const CImage8* image = nullptr;
    uint64_t* bits = nullptr;
    uint16_t made = 0;
    // The made bands' words whose bits are all 0, a bit each as in made.
    uint16_t empty = 0;
    bool known = false;
    // A tile without pixels: whether its fill is 255.
    bool full = false;
    // The bits of a word of a tile without pixels.
    uint64_t fillWord() const { return full ? gbAll : 0; }
};
// Every tile of the canvas has one, made with the fill: kept small.
static_assert(sizeof(TGbSource) <= 24);

// A band's rows first .. end - 1 of a window, each of its words rows of packed bits (words, a
// tile's row of words apart) or, where words is null, one value.
struct TGbWindowPart {
    int32_t first = 0;
    int32_t end = 0;
    const uint64_t* words[gbLineWords] = {};
    uint64_t value[gbLineWords] = {};
};

// The four words of a window's lines over a run of rows, each read from rows of a plane (a tile's
// row of words apart) or, where there are none, from one word at every row: no branch in the
// rows' loop.
class CGbWindowColumns {
public:
    // Word j from the plane's rows starting at rows, or from value where rows is null.
    void set(int32_t j, const uint64_t* rows, const uint64_t* value)
    {
        from_[j] = rows ? rows : value;
        step_[j] = rows ? gbTileWords : 0;
    }
    // Lines [0, count) take (Or: gain) the words of the run's rows.
    template <bool Or>
    void read(TGbLine* lines, int32_t count) const
    {
        for (int32_t i = 0; i < count; ++i)
            for (int32_t j = 0; j < gbLineWords; ++j) {
                const uint64_t word = from_[j][size_t(i) * step_[j]];
                lines[i].w[j] = Or ? lines[i].w[j] | word : word;
            }
    }

private:
    const uint64_t* from_[gbLineWords] = {};
    size_t step_[gbLineWords] = {};
};

// What the fills have worked out of one tile so far, each a plane of gbTileWords words a row.
struct TGbTile {
    // The closed lines over the tile's rows and one more each side, as window lines, made for the
    // bands in closedBands (a bit per band; band b holds lines 16 b .. 16 b + 17, the rows of the
    // band and one more each side). closedEmpty when the lines are none, closed then unused.
    uint8_t closedBands = 0;
    bool closedEmpty = false;
    TGbLine* closed = nullptr;
    // The whole tile's lines closed by the gaps' radius, a plane, worked out from the lines the
    // tile's closing loaded (at levels above the gaps' radius, when the closing took the tile
    // whole).
    uint64_t* gapClosed = nullptr;
    uint64_t* area = nullptr;
    // The final fill's planes: region, allowed and gaps, one after the other, made for the bands
    // of rows in finalBands (a bit per band).
    uint64_t* final = nullptr;
    uint8_t finalBands = 0;
};
static_assert(gbBands <= 8);
static_assert(sizeof(TGbLine) % sizeof(uint64_t) == 0);

// Per band of canvas rows, the planes of its tiles as the scans read them, by word of the row. A
// word's entry is its tile's planes moved on to the word, so that a read adds only its row's
// offset. A band's table is made at its first read and kept on the thread with the fills' other
// tables (TGbTileTables): a click sets back only the entries it set.
class CGbBandBases {
public:
    // Tables for bandRows bands of `words` words, every entry clear.
    void fit(int32_t bandRows, int32_t words)
    {
        if (rows_.size() == size_t(bandRows) && cols_ == words)
            return;
        rows_.clear();
        rows_.resize(size_t(bandRows));
        cols_ = words;
    }
    __attribute__((always_inline)) const uint64_t** row(int32_t bandRow)
    {
        const std::unique_ptr<const uint64_t*[]>& r = rows_[size_t(bandRow)];
        return r ? r.get() : makeRow(bandRow);
    }
    // The planes of tile column col in the band, the words of a row wordStride apart.
    void setTile(int32_t bandRow, int32_t col, const uint64_t* planes, size_t wordStride)
    {
        const uint64_t** r = row(bandRow) + size_t(col) * gbTileWords;
        if (!r[0])
            set_.push_back(size_t(bandRow) * size_t(cols_) + size_t(col) * gbTileWords);
        for (int32_t h = 0; h < gbTileWords; ++h)
            r[h] = planes + size_t(h) * wordStride;
    }
    // Sets back the entries set since the last call.
    void clearSet()
    {
        for (const size_t at : set_) {
            const uint64_t** r = rows_[at / size_t(cols_)].get() + at % size_t(cols_);
            for (int32_t h = 0; h < gbTileWords; ++h)
                r[h] = nullptr;
        }
        set_.clear();
    }

private:
    __attribute__((noinline)) const uint64_t** makeRow(int32_t bandRow)
    {
        std::unique_ptr<const uint64_t*[]>& r = rows_[size_t(bandRow)];
        r.reset(new const uint64_t*[size_t(cols_)]());
        return r.get();
    }

    std::vector<std::unique_ptr<const uint64_t*[]>> rows_;
    int32_t cols_ = -1;
    // The first word of each tile's entries set, as band row * cols_ + word.
    std::vector<size_t> set_;
};

// A queued pixel, with the span [fromLeft, fromRight] of row fromY whose scan queued it (none
// for the first seeds).
struct TGbSeed {
    int32_t x;
    int32_t y;
    int32_t fromY = -2;
    int32_t fromLeft = 0;
    int32_t fromRight = -1;
};

// The queue of a scan: appended to at the back, read front to back by index. Appending stays a
// store and a compare in the scan's loops; growing is out of line. A seed is queued by a scan
// before the scan's span is known, so it keeps the number of its scan, and the span is set in
// that scan's slot once, when the scan ends: the next seed's read then finds its span whole in
// one word, not spread over stores it would have to wait for.
class CGbSeedQueue {
public:
    CGbSeedQueue() = default;
    CGbSeedQueue(const CGbSeedQueue&) = delete;
    CGbSeedQueue& operator=(const CGbSeedQueue&) = delete;
    ~CGbSeedQueue() { release(); }

    size_t size() const { return size_; }
    __attribute__((always_inline)) TGbSeed operator[](size_t i) const
    {
        const TQueued& q = items_[i];
        const uint64_t span = spans_[q.scan];
        return {q.x, q.y, q.fromY, int32_t(uint32_t(span)), int32_t(uint32_t(span >> 32))};
    }
    // The seeds pushed from now on come from the scan of seed i, which has no span yet.
    __attribute__((always_inline)) void beginScan(size_t i)
    {
        scan_ = uint32_t(i + 1);
        spans_[scan_] = noSpan;
    }
    // The span of the scan begun last.
    __attribute__((always_inline)) void endScan(int32_t left, int32_t right)
    {
        spans_[scan_] = uint64_t(uint32_t(left)) | uint64_t(uint32_t(right)) << 32;
    }
    __attribute__((always_inline)) void push(int32_t x, int32_t y, int32_t fromY)
    {
        if (size_ == capacity_)
            grow();
        items_[size_++] = {x, y, fromY, scan_};
    }
    // The seeds as the first of a fill, queued by no scan.
    void assign(const TGbSeed* items, size_t n)
    {
        size_ = 0;
        scan_ = 0;
        for (size_t i = 0; i < n; ++i)
            push(items[i].x, items[i].y, items[i].fromY);
    }

private:
    struct TQueued {
        int32_t x;
        int32_t y;
        int32_t fromY;
        uint32_t scan;
    };
    // The span [0, -1], empty.
    static constexpr uint64_t noSpan = uint64_t(0xFFFFFFFFu) << 32;

    // Every seed is written whole before it is read, so a new block is left as it comes: a
    // click's queue grows to thousands of seeds, each block twice the last. Slot 0 of the spans
    // is the first seeds' (none); slot i + 1 is the scan of seed i's.
    __attribute__((noinline)) void grow()
    {
        const size_t capacity = capacity_ < 1024 ? 1024 : capacity_ * 2;
        TQueued* items = std::allocator<TQueued>().allocate(capacity);
        uint64_t* spans = std::allocator<uint64_t>().allocate(capacity + 1);
        if (size_ > 0) {
            std::memcpy(static_cast<void*>(items), items_, size_ * sizeof(TQueued));
            std::memcpy(spans, spans_, (size_ + 1) * sizeof(uint64_t));
        }
        spans[0] = noSpan;
        release();
        items_ = items;
        spans_ = spans;
        capacity_ = capacity;
    }
    void release()
    {
        if (items_) {
            std::allocator<TQueued>().deallocate(items_, capacity_);
            std::allocator<uint64_t>().deallocate(spans_, capacity_ + 1);
        }
        items_ = nullptr;
        spans_ = nullptr;
    }

    TQueued* items_ = nullptr;
    uint64_t* spans_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    uint32_t scan_ = 0;
};
static_assert(std::is_trivially_copyable_v<TGbSeed> && std::is_trivially_destructible_v<TGbSeed>);

// The pixels first .. last of a row (none when last < first), word by word.
class TGbWordRange {
public:
    TGbWordRange(int32_t first, int32_t last)
        : firstWord_(first <= last ? first >> 6 : 1), lastWord_(first <= last ? last >> 6 : 0),
          firstBits_(gbAll << (first & (gbWordBits - 1))),
          lastBits_(gbAll >> (gbWordBits - 1 - (last & (gbWordBits - 1))))
    {
        static_assert(gbWordBits == 64);
    }
    // The range's bits of word k.
    __attribute__((always_inline)) uint64_t within(int32_t k) const
    {
        if (k < firstWord_ || k > lastWord_)
            return 0;
        return (k == firstWord_ ? firstBits_ : gbAll) & (k == lastWord_ ? lastBits_ : gbAll);
    }
    // The same for a word known to lie within the range's words.
    __attribute__((always_inline)) uint64_t inside(int32_t k) const
    {
        return (k == firstWord_ ? firstBits_ : gbAll) & (k == lastWord_ ? lastBits_ : gbAll);
    }

private:
    int32_t firstWord_;
    int32_t lastWord_;
    uint64_t firstBits_;
    uint64_t lastBits_;
};

struct TGbSpan {
    int32_t y;
    int32_t x0;
    int32_t x1;
};

// The three scans: the area (open closed lines, each its own run; scanArea), the first phase of
// the final fill (runs of the region that is allowed and not a gap, stopped by gaps, seeds at the
// region's run starts and changes of the allowed value, and beside both ends) and the second (the
// gaps); the final fill's two keep the byte form's queue order (scan).
enum class TGbRule { area, first, second };

// A word's pixels that may start a run and (first phase) its allowed mask, for the seeds beside
// a scan.
struct TGbWords {
    uint64_t seed = 0;
    uint64_t key = 0;
    uint64_t run = 0;
};

// The words of one pass of emitSeeds: the pixels lo..hi it queues from and the span the seed
// came from (the rows the seed came from left out where skipUp or skipDown says so).
struct TGbRunStartsPass {
    const TGbWordRange& range;
    const TGbWordRange& from;
    bool skipUp;
    bool skipDown;
    int32_t firstWord;
    int32_t lastWord;
};

// Whether the runs of the rows above and below go unbroken from a scan's start to its end.
struct TGbThrough {
    bool up = false;
    bool down = false;
};

// The words a tile not made reads as where the boundary tells that none of a read's pixels is
// the rule's: closed lines all set (the area's pixels are off them), final words all clear.
constexpr uint64_t gbNoneOpen[1] = {gbAll};
constexpr uint64_t gbNoneFinal[gbFinalWordCount] = {};
// A tile row's area words where the tile has none yet.
constexpr uint64_t gbNoArea[gbTileWords] = {};

// The fills' tables with an entry per tile or per word of a band of the canvas, kept on each
// thread from click to click: a click then neither makes nor clears tables as large as the
// canvas's grid (a 32760 x 32760 page has 65,536 tiles), and sets back only the entries it set.
struct TGbTileTables {
    int32_t tilesX = -1;
    int32_t tilesY = -1;
    std::vector<TGbSource> sources;
    std::vector<TGbTile*> tiles;
    std::vector<uint8_t> near;
    std::vector<uint64_t*> donePlanes;
    std::vector<uint8_t> spanned;
    CGbBandBases closedBases;
    CGbBandBases finalBases;
};

// This thread's tables, all entries clear, for a grid of tilesX x tilesY tiles.
TGbTileTables& gbTileTables(int32_t tilesX, int32_t tilesY)
{
    thread_local TGbTileTables tables;
    if (tables.tilesX != tilesX || tables.tilesY != tilesY) {
        const size_t count = size_t(tilesX) * size_t(tilesY);
        tables.sources.assign(count, TGbSource{});
        tables.tiles.assign(count, nullptr);
        tables.near.assign(count, 0);
        tables.donePlanes.assign(count, nullptr);
        tables.spanned.assign(count, 0);
        tables.closedBases.fit(tilesY * gbBands, tilesX * gbTileWords);
        tables.finalBases.fit(tilesY * gbBands, tilesX * gbTileWords);
        tables.tilesX = tilesX;
        tables.tilesY = tilesY;
    }
    return tables;
}

class CGapBitFill {
public:
    CGapBitFill(const CImageTile<CImage8>& boundary, int32_t level)
        : boundary_(boundary), level_(level), width_(boundary.width()), height_(boundary.height()),
          tilesX_(boundary.tilesX()), tilesY_(boundary.tilesY()), wordsX_(tilesX_ * gbTileWords),
          tables_(gbTileTables(tilesX_, tilesY_)), sources_(tables_.sources.data()), tiles_(tables_.tiles.data()),
          near_(tables_.near.data()), closedBases_(tables_.closedBases), finalBases_(tables_.finalBases),
          donePlanes_(tables_.donePlanes.data()), spanned_(tables_.spanned.data())
    {
    }
    CGapBitFill(const CGapBitFill&) = delete;
    CGapBitFill& operator=(const CGapBitFill&) = delete;
    // The tables go back to the thread clear: the entries this click set are set back.
    ~CGapBitFill()
    {
        for (const size_t index : knownSources_)
            sources_[index] = TGbSource{};
        for (const size_t index : madeTiles_)
            tiles_[index] = nullptr;
        for (const size_t index : doneTiles_)
            donePlanes_[index] = nullptr;
        for (const size_t index : spannedTiles_)
            spanned_[index] = 0;
        markNear(0);
        closedBases_.clearSet();
        finalBases_.clearSet();
    }

    bool run(int32_t x, int32_t y, const TRect* clip, CImageTile<CImage8>& out);

private:
    // One row of a rule's planes, read through the table of the tiles' planes.
    template <TGbRule Rule>
    class CRow {
    public:
        CRow(CGapBitFill& fill, int32_t row)
            : y(row), fill_(fill), bases_(row < 0 || row >= fill.height_ ? nullptr
                                              : Rule == TGbRule::area    ? fill.closedBases_.row(row / gbBandRows)
                                                                         : fill.finalBases_.row(row / gbBandRows)),
              offset_(Rule == TGbRule::area ? (row % tileSide + 1) * gbLineWords + 1
                                            : (row % tileSide) * gbTileWords * gbFinalWordCount)
        {
        }
        const int32_t y;

        // The words of word k of the row (the closed lines' word for the area, the final words
        // otherwise), which lies within the canvas for every caller, of which the caller uses
        // only the bits in `need`: where the boundary alone tells that none of them is the
        // rule's, they read as none and the tile's planes are not made for them.
        __attribute__((always_inline)) const uint64_t* entry(int32_t k, uint64_t need)
        {
            const uint64_t* base = bases_[uint32_t(k)];
            if (!base) {
                if (fill_.noneOfRule<Rule>(k, y, need))
                    return Rule == TGbRule::area ? gbNoneOpen : gbNoneFinal;
                base = fill_.makePlanes<Rule>(k, y, true);
            }
            return base + offset_;
        }
        // The pixels of word k a scan runs along.
        __attribute__((always_inline)) uint64_t run(int32_t k, uint64_t need)
        {
            const uint64_t* e = entry(k, need);
            if constexpr (Rule == TGbRule::area)
                return e[0] ^ fill_.areaFlip_;
            else
                return e[Rule == TGbRule::first ? gbRunWord : gbGapWord];
        }
        __attribute__((always_inline)) TGbWords seedKey(int32_t k, uint64_t need)
        {
            static_assert(Rule != TGbRule::area);
            const uint64_t* e = entry(k, need);
            if constexpr (Rule == TGbRule::first)
                return {e[gbRegionWord], e[gbAllowedWord], e[gbRunWord]};
            else
                return {e[gbGapWord], 0, e[gbGapWord]};
        }
        __attribute__((always_inline)) bool runBit(int32_t x)
        {
            return (run(x / gbWordBits, uint64_t(1) << (x % gbWordBits)) >> (x % gbWordBits)) & 1;
        }
        __attribute__((always_inline)) bool seedBit(int32_t x)
        {
            return (seedKey(x / gbWordBits, uint64_t(1) << (x % gbWordBits)).seed >> (x % gbWordBits)) & 1;
        }
        // Whether the first phase stops at pixel x: an allowed gap of the region.
        __attribute__((always_inline)) bool stopBit(int32_t x)
        {
            static_assert(Rule == TGbRule::first);
            const uint64_t* e = entry(x / gbWordBits, uint64_t(1) << (x % gbWordBits));
            return ((e[gbRegionWord] & e[gbAllowedWord] & e[gbGapWord]) >> (x % gbWordBits)) & 1;
        }

    private:
        CGapBitFill& fill_;
        const uint64_t* const* bases_;
        int32_t offset_;
    };

    // Whether the boundary alone tells that none of the bits `need` of word k of canvas row y is
    // the rule's: the closed lines hold the lines, so a pixel on them is not open where the area
    // is the pixels off the closed lines; the runs, stops and seeds of the first phase lie in the
    // region; the gaps lie off the lines. A click then reads the tiles beyond the area's edge,
    // where the lines stop it, without closing their lines.
    template <TGbRule Rule>
    __attribute__((noinline)) bool noneOfRule(int32_t k, int32_t y, uint64_t need)
    {
        const uint64_t lines = boundaryWord(k, y);
        if constexpr (Rule == TGbRule::area)
            return areaFlip_ == gbAll && (need & ~lines) == 0;
        else if constexpr (Rule == TGbRule::first)
            return (need & (regionOnLines_ ? lines : ~lines)) == 0;
        else
            return (need & ~lines) == 0;
    }

    // The planes of a rule of the tile holding word k of canvas row y, made at the first use, moved
    // on to the word; a read along a run (alongRow) goes on into the tile.
    template <TGbRule Rule>
    __attribute__((noinline)) const uint64_t* makePlanes(int32_t k, int32_t y, bool alongRow)
    {
        const int32_t col = k / gbTileWords;
        const int32_t row = y / tileSide;
        const int32_t band = (y % tileSide) / gbBandRows;
        TGbTile& t = tile(col, row);
        if constexpr (Rule == TGbRule::area) {
            // A tile in the area is read over much of it, and so is one an area's run goes on into
            // (alongRow: its pixel there is off the lines); another mostly at the one row beside
            // the area, and whole once a second band is read. Made in two windows, the bands of
            // the first would be closed twice.
            if (alongRow || t.area || t.closedBands != 0)
                makeClosed(t, col, row, 0, gbBands);
            else
                makeClosed(t, col, row, band, band + 1);
            return closedBases_.row(row * gbBands + band)[k];
        } else {
            makeFinal(t, col, row, band);
            return finalBases_.row(row * gbBands + band)[k];
        }
    }

    TGbTile& tile(int32_t col, int32_t row)
    {
        const size_t index = size_t(row) * size_t(tilesX_) + size_t(col);
        TGbTile*& slot = tiles_[index];
        if (!slot) {
            slot = &tileStore_.emplace_back();
            madeTiles_.push_back(index);
        }
        return *slot;
    }
    // The canvas's columns within word k (none outside the canvas).
    uint64_t wordInside(int32_t k) const
    {
        if (k < 0 || k >= wordsX_)
            return 0;
        const int32_t left = width_ - k * gbWordBits;
        return left >= gbWordBits ? gbAll : left <= 0 ? 0 : (uint64_t(1) << left) - 1;
    }
    TGbSource& source(int32_t col, int32_t row);
    // Word k of canvas row y of the boundary's bits (within the canvas): the band's bits where
    // they are made, read in place; the rest out of line.
    __attribute__((always_inline)) uint64_t boundaryWord(int32_t k, int32_t y)
    {
        const uint32_t uk = uint32_t(k);
        const uint32_t uy = uint32_t(y);
        const TGbSource& s = sources_[size_t(uy / tileSide) * size_t(tilesX_) + uk / gbTileWords];
        const uint32_t j = uy % tileSide;
        const uint32_t h = uk % gbTileWords;
        if (s.image && (s.made & (1u << ((j / gbBandRows) * gbTileWords + h))))
            return s.bits[j * gbTileWords + h];
        return makeBoundaryWord(k, y);
    }
    uint64_t makeBoundaryWord(int32_t k, int32_t y);
    void makeBand(TGbSource& s, int32_t col, int32_t row, int32_t band, int32_t h);
    bool loadWindow(int32_t col, int32_t first, int32_t count, bool nearOnly);
    void markOutside(TGbLine* lines, int32_t col, int32_t first, int32_t count);
    void closeWindow(TGbLine* lines, int32_t col, int32_t first, int32_t count, int32_t grow, int32_t shrink);
    bool windowNear(int32_t col, int32_t row) const;
    void makeClosed(TGbTile& t, int32_t col, int32_t row, int32_t firstBand, int32_t endBand);
    void makeFinal(TGbTile& t, int32_t col, int32_t row, int32_t band);
    void makeFinalRows(TGbTile& t, int32_t col, int32_t row, int32_t j0, int32_t j1);
    __attribute__((always_inline)) uint64_t* donePlane(int32_t col, int32_t row)
    {
        uint64_t* plane = donePlanes_[size_t(row) * size_t(tilesX_) + size_t(col)];
        return plane ? plane : makeDonePlane(col, row);
    }
    uint64_t* makeDonePlane(int32_t col, int32_t row);
    template <TGbRule Rule>
    bool filled(int32_t x, int32_t y);
    template <TGbRule Rule>
    void markSpan(int32_t x0, int32_t x1, int32_t y);
    template <TGbRule Rule>
    int32_t runEnd(CRow<Rule>& row, int32_t x, int32_t step);
    template <TGbRule Rule, bool Right>
    void emitSeeds(CRow<Rule>& above, CRow<Rule>& below, bool hasAbove, bool hasBelow, const TGbSeed& seed, int32_t to,
                   TGbThrough& through);
    template <TGbRule Rule, bool Right, bool Up, bool Down>
    void emitRunStarts(CRow<Rule>& above, CRow<Rule>& below, const TGbSeed& seed, const TGbRunStartsPass& pass,
                       TGbThrough& through);
    template <TGbRule Rule>
    void scan(std::vector<TGbSeed>* stops);
    void queueAreaRuns(int32_t x0, int32_t x1, int32_t y, int32_t fromY);
    void scanArea();
    // Sets the tiles around the area's tiles as near (1) or not (0).
    void markNear(uint8_t value)
    {
        for (const size_t index : areaTiles_) {
            const int32_t row = int32_t(index / size_t(tilesX_));
            const int32_t col = int32_t(index % size_t(tilesX_));
            for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, tilesY_ - 1); ++r)
                for (int32_t c = std::max(col - 1, 0); c <= std::min(col + 1, tilesX_ - 1); ++c)
                    near_[size_t(r) * size_t(tilesX_) + size_t(c)] = value;
        }
    }

    const CImageTile<CImage8>& boundary_;
    const bool avx2_ = kernelIsa() >= TKernelIsa::avx2;
    int32_t level_;
    int32_t width_;
    int32_t height_;
    int32_t tilesX_;
    int32_t tilesY_;
    int32_t wordsX_;
    TGbTileTables& tables_;
    // The boundary's tiles as the fill reads them, those it has looked at by index.
    TGbSource* const sources_;
    std::vector<size_t> knownSources_;
    // The fills' work per tile, those with any by index.
    TGbTile** const tiles_;
    std::vector<size_t> madeTiles_;
    std::deque<TGbTile> tileStore_;
    CGbArena arena_;
    // Tiles with area in the 3 x 3 tiles around them: only their lines give gaps.
    uint8_t* const near_;
    // The tiles holding area, by index.
    std::vector<size_t> areaTiles_;
    // A value other than 0 or 255 was read: the work stops and the byte form takes over.
    bool failed_ = false;
    // The tiles' closed lines and final planes as the scans read them, and the filled pixels.
    CGbBandBases& closedBases_;
    CGbBandBases& finalBases_;
    uint64_t** const donePlanes_;
    std::vector<size_t> doneTiles_;
    // The tiles the final fill's spans reach, each once, and a mark per tile for that.
    uint8_t* const spanned_;
    std::vector<size_t> spannedTiles_;
    // The area's open pixels are the closed lines' pixels flipped by this.
    uint64_t areaFlip_ = 0;
    bool regionOnLines_ = false;
    const CImageTile<CImage8>* out_ = nullptr;
    int32_t left_ = 0;
    int32_t right_ = 0;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
    CGbSeedQueue seeds_;
    std::vector<TGbSpan> spans_;
    std::vector<TGbLine> lines_;
    std::vector<TGbLine> allowedLines_;
    std::vector<TGbLine> gapWindow_;
    std::vector<TGbWindowPart> windowParts_;
    std::vector<TGbLine> slideScratch_;
};

void CGapBitFill::makeBand(TGbSource& s, int32_t col, int32_t row, int32_t band, int32_t h)
{
    s.made = uint16_t(s.made | (1u << (band * gbTileWords + h)));
    // The boundary was mostly written long before the click and is read from far caches: the
    // band below, which the windows mostly read next, is fetched while this one is packed.
    const int32_t next = band + 1;
    if (next < gbBands && !(s.made & (1u << (next * gbTileWords + h)))) {
        const size_t stride = size_t(s.image->stride);
        const uint8_t* p = s.image->pixels + size_t(next * gbBandRows) * stride + size_t(h * gbWordBits);
        for (int32_t j = 0; j < gbBandRows; ++j, p += stride) {
            __builtin_prefetch(p);
            __builtin_prefetch(p + gbWordBits - 1);
        }
    }
    const int32_t x0 = col * tileSide + h * gbWordBits;
    const int32_t valid = width_ - x0 < gbWordBits ? width_ - x0 : gbWordBits;
    const int32_t rowsLeft = height_ - (row * tileSide + band * gbBandRows);
    uint64_t* words = s.bits + size_t(band * gbBandRows) * gbTileWords + size_t(h);
    if (avx2_ && valid == gbWordBits && rowsLeft >= gbBandRows) {
        const size_t stride = size_t(s.image->stride);
        failed_ = failed_
            || !gbPackWordsAvx2(s.image->pixels + size_t(band * gbBandRows) * stride + size_t(h * gbWordBits), stride,
                                words, gbBandRows);
    } else {
        for (int32_t j = band * gbBandRows; j < (band + 1) * gbBandRows; ++j) {
            uint64_t& word = s.bits[size_t(j) * gbTileWords + size_t(h)];
            word = 0;
            if (valid <= 0 || row * tileSide + j >= height_)
                continue;
            bool binary = true;
            word = gbPackBytes<false>(s.image->pixels + size_t(j) * size_t(s.image->stride) + size_t(h * gbWordBits),
                                      valid, binary);
            failed_ = failed_ || !binary;
        }
    }
    // A band without lines is mostly the whole of it: the windows then need not copy its words.
    uint64_t any = 0;
    for (int32_t j = 0; j < gbBandRows; ++j)
        any |= words[size_t(j) * gbTileWords];
    if (any == 0)
        s.empty = uint16_t(s.empty | (1u << (band * gbTileWords + h)));
}

// The boundary's tile, its kind found at the first use.
TGbSource& CGapBitFill::source(int32_t col, int32_t row)
{
    const size_t index = size_t(row) * size_t(tilesX_) + size_t(col);
    TGbSource& s = sources_[index];
    if (!s.known) {
        s.known = true;
        knownSources_.push_back(index);
        uint8_t fill = 0;
        s.image = boundary_.tileAndFill(col, row, fill);
        if (s.image) {
            s.bits = arena_.take(gbPlane);
        } else {
            failed_ = failed_ || (fill != 0 && fill != 255);
            s.full = fill == 255;
        }
    }
    return s;
}

// Word k of canvas row y of the boundary's bits, its tile's kind found and its band made as needed.
uint64_t CGapBitFill::makeBoundaryWord(int32_t k, int32_t y)
{
    TGbSource& s = source(k / gbTileWords, y / tileSide);
    if (!s.image)
        return s.fillWord() & wordInside(k);
    const int32_t j = y % tileSide;
    const int32_t h = k % gbTileWords;
    if (!(s.made & (1u << ((j / gbBandRows) * gbTileWords + h))))
        makeBand(s, k / gbTileWords, y / tileSide, j / gbBandRows, h);
    return s.bits[size_t(j) * gbTileWords + size_t(h)];
}

// Canvas rows first .. first + count - 1 of the boundary over the window of tile column col into
// lines_ (0 outside the canvas and, with nearOnly, in tiles not near the area). True when any
// bit is set; lines_ is left as it is when none is.
bool CGapBitFill::loadWindow(int32_t col, int32_t first, int32_t count, bool nearOnly)
{
    // Rows within one band share their tile row, so the window's words come in parts of at most a
    // band, each word of a part either rows of packed bits or one value. The parts are found
    // first: a window whose bands hold no bit is told without writing a line.
    windowParts_.clear();
    bool any = false;
    const int32_t end = first + count;
    for (int32_t y = first; y < end;) {
        TGbWindowPart& part = windowParts_.emplace_back();
        part.first = y;
        if (y < 0 || y >= height_) {
            part.end = y < 0 ? std::min(0, end) : end;
            y = part.end;
            continue;
        }
        const int32_t row = y / tileSide;
        const int32_t band = (y % tileSide) / gbBandRows;
        part.end = std::min(row * tileSide + (band + 1) * gbBandRows, end);
        for (int32_t j = 0; j < gbLineWords; ++j) {
            const int32_t k = col * gbTileWords - 1 + j;
            const uint64_t inside = wordInside(k);
            if (inside == 0 || (nearOnly && !near_[size_t(row) * size_t(tilesX_) + size_t(k / gbTileWords)]))
                continue;
            const int32_t h = k % gbTileWords;
            const uint32_t bandBit = 1u << (band * gbTileWords + h);
            TGbSource& s = source(k / gbTileWords, row);
            if (!s.image) {
                part.value[j] = s.fillWord() & inside;
                any = any || part.value[j] != 0;
                continue;
            }
            if (!(s.made & bandBit))
                makeBand(s, k / gbTileWords, row, band, h);
            if (s.empty & bandBit)
                continue;
            part.words[j] = s.bits + size_t(y % tileSide) * gbTileWords + size_t(h);
            any = true;
        }
        y = part.end;
    }
    if (!any)
        return false;
    lines_.resize(size_t(count));
    TGbLine* line = lines_.data();
    for (const TGbWindowPart& part : windowParts_) {
        CGbWindowColumns columns;
        for (int32_t j = 0; j < gbLineWords; ++j)
            columns.set(j, part.words[j], &part.value[j]);
        columns.read<false>(line, part.end - part.first);
        line += part.end - part.first;
    }
    return true;
}

// Sets the bits outside the canvas in lines[0 .. count) of the window of tile column col, canvas
// rows first on: a shrink does not count them.
void CGapBitFill::markOutside(TGbLine* lines, int32_t col, int32_t first, int32_t count)
{
    uint64_t outside[gbLineWords];
    uint64_t anyOutside = 0;
    for (int32_t j = 0; j < gbLineWords; ++j) {
        outside[j] = ~wordInside(col * gbTileWords - 1 + j);
        anyOutside |= outside[j];
    }
    // The rows above and below the canvas whole, the columns beside it where the window has any.
    const int32_t inFirst = std::clamp(-first, 0, count);
    const int32_t inEnd = std::clamp(height_ - first, inFirst, count);
    const auto setAll = [](TGbLine& line) {
        for (uint64_t& w : line.w)
            w = gbAll;
    };
    for (int32_t i = 0; i < inFirst; ++i)
        setAll(lines[i]);
    if (anyOutside)
        for (int32_t i = inFirst; i < inEnd; ++i)
            for (int32_t j = 0; j < gbLineWords; ++j)
                lines[i].w[j] |= outside[j];
    for (int32_t i = inEnd; i < count; ++i)
        setAll(lines[i]);
}

// The window lines[0 .. count) of tile column col, canvas rows first on, grown by `grow` and then
// shrunk by `shrink` with the canvas's outside counted as lines: line i then holds canvas row
// first + grow + shrink + i.
void CGapBitFill::closeWindow(TGbLine* lines, int32_t col, int32_t first, int32_t count, int32_t grow, int32_t shrink)
{
    gbSlideSquare<true>(lines, count, grow, slideScratch_);
    const int32_t grownCount = count - 2 * grow;
    markOutside(lines, col, first + grow, grownCount);
    gbSlideSquare<false>(lines, grownCount, shrink, slideScratch_);
}

// Whether every tile of the canvas among the 3 x 3 around (col, row) is near the area: the
// windows of the tile's closings then read the same lines with or without the near rule.
bool CGapBitFill::windowNear(int32_t col, int32_t row) const
{
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = col - 1; c <= col + 1; ++c)
            if (r >= 0 && r < tilesY_ && c >= 0 && c < tilesX_ && !near_[size_t(r) * size_t(tilesX_) + size_t(c)])
                return false;
    return true;
}

// The closed lines (grown by the level, shrunk by one less) of the tile's bands firstBand ..
// endBand - 1, over their rows and one row each side; bands made before between others are made
// again with them (the same lines, one window).
void CGapBitFill::makeClosed(TGbTile& t, int32_t col, int32_t row, int32_t firstBand, int32_t endBand)
{
    // Bands made before at either end are left as they are.
    while (firstBand < endBand && (t.closedBands >> firstBand) & 1)
        ++firstBand;
    while (firstBand < endBand && (t.closedBands >> (endBand - 1)) & 1)
        --endBand;
    if (firstBand == endBand)
        return;
    const uint8_t wanted = uint8_t((1u << endBand) - (1u << firstBand));
    const CGapStepTiming timing(TGapStep::closing);
    const int32_t grow = level_;
    const int32_t shrink = level_ - 1;
    const int32_t firstLine = firstBand * gbBandRows;
    const int32_t lineCount = endBand * gbBandRows + 2 - firstLine;
    const int32_t first = row * tileSide - 1 + firstLine - grow - shrink;
    const int32_t count = lineCount + 2 * (grow + shrink);
    const bool any = loadWindow(col, first, count, false);
    if (!any && !t.closed && wanted == uint8_t((1u << gbBands) - 1)) {
        t.closedEmpty = true;
        t.closedBands = wanted;
        for (int32_t b = 0; b < gbBands; ++b)
            closedBases_.setTile(row * gbBands + b, col, gbNoLines[0].w, 1);
        return;
    }
    if (!t.closed)
        t.closed = reinterpret_cast<TGbLine*>(arena_.take(gbClosedLines * (sizeof(TGbLine) / sizeof(uint64_t))));
    // A deeper closing's window of the whole tile holds the lines of its gaps' window too: they are
    // closed by the gaps' radius here, while in the cache, and only the tile's words are kept.
    if (any && grow > gbGapRadius && wanted == uint8_t((1u << gbBands) - 1)) {
        const TGbLine* window = lines_.data() + (grow + shrink + 1 - 2 * gbGapRadius);
        gapWindow_.assign(window, window + gbGapLines);
        closeWindow(gapWindow_.data(), col, row * tileSide - 2 * gbGapRadius, gbGapLines, gbGapRadius, gbGapRadius);
        t.gapClosed = arena_.take(gbPlane);
        for (int32_t j = 0; j < tileSide; ++j)
            for (int32_t h = 0; h < gbTileWords; ++h)
                t.gapClosed[j * gbTileWords + h] = gapWindow_[size_t(j)].w[1 + h];
    }
    if (any) {
        closeWindow(lines_.data(), col, first, count, grow, shrink);
        std::memcpy(t.closed + firstLine, lines_.data(), sizeof(TGbLine) * size_t(lineCount));
    } else {
        std::memset(t.closed + firstLine, 0, sizeof(TGbLine) * size_t(lineCount));
    }
    t.closedBands = uint8_t(t.closedBands | wanted);
    for (int32_t b = firstBand; b < endBand; ++b)
        closedBases_.setTile(row * gbBands + b, col, t.closed[0].w, 1);
}

// The final planes of the band of rows holding a read. A tile the area reaches is read over much
// of it and is made whole at once; another is made a band at a time, since the fills mostly read
// it at the one row or column beside the area, and whole at its second band, since a fill that
// reads it again mostly runs along it.
void CGapBitFill::makeFinal(TGbTile& t, int32_t col, int32_t row, int32_t band)
{
    if (!t.final)
        t.final = arena_.take(gbFinalPlane);
    const bool whole = t.area || t.finalBands != 0;
    const int32_t first = whole ? 0 : band;
    const int32_t end = whole ? gbBands : band + 1;
    // A band made before is made again with the rest: the same pixels, one window.
    makeFinalRows(t, col, row, first * gbBandRows, end * gbBandRows);
    for (int32_t b = first; b < end; ++b) {
        t.finalBands = uint8_t(t.finalBands | (1u << b));
        finalBases_.setTile(row * gbBands + b, col, t.final, gbFinalWordCount);
    }
}

// The final planes of the tile's rows j0 .. j1 - 1.
void CGapBitFill::makeFinalRows(TGbTile& t, int32_t col, int32_t row, int32_t j0, int32_t j1)
{
    makeClosed(t, col, row, j0 / gbBandRows, j1 / gbBandRows);
    const CGapStepTiming timing(TGapStep::allowed);
    const int32_t y0 = row * tileSide;
    const int32_t rows = j1 - j0;
    // The closed lines of the rows with one more each side: lines j0 .. j1 + 1 of the tile's.
    const int32_t ringed = rows + 2;
    // Allowed: the closed lines or the area, shrunk by 1 (outside the canvas not counted).
    lines_.resize(size_t(ringed));
    if (t.closedEmpty)
        std::memset(lines_.data(), 0, sizeof(TGbLine) * size_t(ringed));
    else
        std::memcpy(lines_.data(), t.closed + j0, sizeof(TGbLine) * size_t(ringed));
    const int32_t firstY = y0 + j0 - 1;
    // The ring's rows may lie in the tiles above and below: the window's words come by tile row,
    // each from its tile's area or, where there is none, from one word of none.
    static constexpr uint64_t noArea = 0;
    for (int32_t i = 0; i < ringed;) {
        const int32_t y = firstY + i;
        const int32_t r = y < y0 ? row - 1 : y < y0 + tileSide ? row : row + 1;
        const int32_t rEnd = (r + 1) * tileSide - firstY;
        const int32_t next = rEnd < ringed ? rEnd : ringed;
        CGbWindowColumns columns;
        bool any = false;
        for (int32_t j = 0; j < gbLineWords; ++j) {
            const int32_t k = col * gbTileWords - 1 + j;
            const TGbTile* other = r >= 0 && r < tilesY_ && k >= 0 && k < wordsX_
                ? tiles_[size_t(r) * size_t(tilesX_) + size_t(k / gbTileWords)]
                : nullptr;
            const bool has = other && other->area;
            any = any || has;
            columns.set(j,
                        has ? other->area + size_t(y - r * tileSide) * gbTileWords + size_t(k % gbTileWords) : nullptr,
                        &noArea);
        }
        if (any)
            columns.read<true>(lines_.data() + i, next - i);
        i = next;
    }
    markOutside(lines_.data(), col, firstY, ringed);
    gbSlideSquare<false>(lines_.data(), ringed, 1, slideScratch_);
    // The allowed lines are kept aside while the gaps are worked out in lines_.
    std::swap(lines_, allowedLines_);
    // Gaps: the lines of the tiles near the area closed by 2, less the lines; none where gapWords
    // stays null. Row j's words are gapWords[(j - j0) * gapStride + h]: window lines or a plane.
    const CGapStepTiming gapTiming(TGapStep::gaps);
    const uint64_t* gapWords = nullptr;
    size_t gapStride = gbLineWords;
    if (level_ == gbGapRadius && windowNear(col, row)) {
        // The closed lines grew by the same 2 over the same rows and were shrunk by 1: one more
        // shrink by 1 gives the closing by 2 (a square shrink by 2 is two by 1, the canvas's
        // outside counted as lines before each).
        if (!t.closedEmpty) {
            lines_.resize(size_t(ringed));
            std::memcpy(lines_.data(), t.closed + j0, sizeof(TGbLine) * size_t(ringed));
            markOutside(lines_.data(), col, firstY, ringed);
            gbSlideSquare<false>(lines_.data(), ringed, 1, slideScratch_);
            gapWords = lines_.data()->w + 1;
        }
    } else {
        const int32_t first = y0 + j0 - 2 * gbGapRadius;
        const int32_t count = rows + 4 * gbGapRadius;
        // The whole tile's window lies within its closing's when the level is the radius or
        // more: a closing that found no lines leaves none here, and one that closed its gaps'
        // lines gives them, where the tiles all round are near the area (so that none is left
        // out).
        const bool whole = j0 == 0 && j1 == tileSide && level_ >= gbGapRadius;
        if (whole && t.gapClosed && windowNear(col, row)) {
            gapWords = t.gapClosed;
            gapStride = gbTileWords;
        } else if (!(whole && t.closedEmpty) && loadWindow(col, first, count, true)) {
            closeWindow(lines_.data(), col, first, count, gbGapRadius, gbGapRadius);
            gapWords = lines_.data()->w + 1;
        }
    }
    // The region is the pixels of the seed's boundary value; the gaps lie off the lines, and the
    // runs are the allowed region less the gaps. A row's words are written together.
    const uint64_t flip = regionOnLines_ ? 0 : gbAll;
    TGbSource& source = this->source(col, row);
    uint64_t fill[gbTileWords];
    for (int32_t h = 0; h < gbTileWords; ++h) {
        fill[h] = source.fillWord() & wordInside(col * gbTileWords + h);
        for (int32_t band = j0 / gbBandRows; band < j1 / gbBandRows; ++band)
            if (source.image && !(source.made & (1u << (band * gbTileWords + h))))
                makeBand(source, col, row, band, h);
    }
    static constexpr uint64_t noGaps[gbTileWords] = {};
    for (int32_t j = j0; j < j1; ++j)
        gbFinalRow(t.final + size_t(j) * gbTileWords * gbFinalWordCount,
                   source.image ? source.bits + size_t(j) * gbTileWords : fill, allowedLines_[size_t(j - j0)].w + 1,
                   gapWords ? gapWords + size_t(j - j0) * gapStride : noGaps, flip);
}

// The output's pixels of the tile that are not 0, as bits (none beyond the output's tiles).
__attribute__((noinline)) uint64_t* CGapBitFill::makeDonePlane(int32_t col, int32_t row)
{
    const size_t index = size_t(row) * size_t(tilesX_) + size_t(col);
    uint64_t*& plane = donePlanes_[index];
    plane = arena_.take(gbPlane);
    doneTiles_.push_back(index);
    uint8_t fill = 0;
    const CImage8* image = col < out_->tilesX() && row < out_->tilesY() ? out_->tileAndFill(col, row, fill) : nullptr;
    if (!image) {
        std::memset(plane, fill != 0 ? 0xFF : 0, gbPlane * sizeof(uint64_t));
        return plane;
    }
    bool binary = true;
    for (int32_t j = 0; j < tileSide; ++j)
        for (int32_t h = 0; h < gbTileWords; ++h)
            plane[size_t(j) * gbTileWords + size_t(h)] = gbPackBytes<true>(
                image->pixels + size_t(j) * size_t(image->stride) + size_t(h * gbWordBits), gbWordBits, binary);
    return plane;
}

template <TGbRule Rule>
bool CGapBitFill::filled(int32_t x, int32_t y)
{
    // Both lie within the canvas: unsigned, the divisions are shifts.
    const uint32_t ux = uint32_t(x);
    const uint32_t uy = uint32_t(y);
    const int32_t col = int32_t(ux / tileSide);
    const int32_t row = int32_t(uy / tileSide);
    const size_t at = size_t(uy % tileSide) * gbTileWords + size_t((ux % tileSide) / gbWordBits);
    uint64_t word = 0;
    if constexpr (Rule == TGbRule::area) {
        const TGbTile& t = tile(col, row);
        word = t.area ? t.area[at] : 0;
    } else {
        word = donePlane(col, row)[at];
    }
    return (word >> (ux % gbWordBits)) & 1;
}

// Marks x0..x1 (inclusive) of row y as filled.
template <TGbRule Rule>
void CGapBitFill::markSpan(int32_t x0, int32_t x1, int32_t y)
{
    if constexpr (Rule != TGbRule::area)
        spans_.push_back({y, x0, x1});
    // All within the canvas: unsigned, the divisions are shifts.
    const uint32_t tileRow = uint32_t(y) / tileSide;
    const size_t rowWord = size_t(uint32_t(y) % tileSide) * gbTileWords;
    const uint32_t kFirst = uint32_t(x0) / gbWordBits;
    const uint32_t kLast = uint32_t(x1) / gbWordBits;
    const uint64_t firstBits = gbAll << (uint32_t(x0) % gbWordBits);
    const uint64_t lastBits = gbAll >> (gbWordBits - 1 - uint32_t(x1) % gbWordBits);
    uint32_t col = UINT32_MAX;
    uint64_t* plane = nullptr;
    // The tile's plane is looked up as the words enter it; the ends' words are masked, the words
    // between set whole.
    const auto markWord = [&](uint32_t k, uint64_t bits) __attribute__((always_inline))
    {
        if (k / gbTileWords != col) {
            col = k / gbTileWords;
            if constexpr (Rule == TGbRule::area) {
                TGbTile& t = tile(int32_t(col), int32_t(tileRow));
                if (!t.area) {
                    t.area = arena_.takeZeroed(gbPlane);
                    areaTiles_.push_back(size_t(tileRow) * size_t(tilesX_) + col);
                }
                plane = t.area + rowWord;
            } else {
                plane = donePlane(int32_t(col), int32_t(tileRow)) + rowWord;
                const size_t index = size_t(tileRow) * size_t(tilesX_) + col;
                if (!spanned_[index]) {
                    spanned_[index] = 1;
                    spannedTiles_.push_back(index);
                }
            }
        }
        plane[k % gbTileWords] |= bits;
    };
    markWord(kFirst, kFirst == kLast ? firstBits & lastBits : firstBits);
    for (uint32_t k = kFirst + 1; k < kLast; ++k)
        markWord(k, gbAll);
    if (kLast > kFirst)
        markWord(kLast, lastBits);
}

// The first pixel from x in the step's direction, within [left_, right_), that lacks the run bit
// (left_ - 1 or right_ when none does).
template <TGbRule Rule>
int32_t CGapBitFill::runEnd(CRow<Rule>& row, int32_t x, int32_t step)
{
    // Word by word from x's. x and the ends lie within the canvas: unsigned, the divisions are
    // shifts. A read needs the first pixel it looks at, x's and then the word's first.
    if (step > 0) {
        if (x >= right_)
            return right_;
        const uint32_t kEnd = uint32_t(right_ - 1) / gbWordBits;
        uint32_t k = uint32_t(x) / gbWordBits;
        uint64_t need = uint64_t(1) << (uint32_t(x) % gbWordBits);
        uint64_t mask = gbAll << (uint32_t(x) % gbWordBits);
        for (;; ++k, need = 1, mask = gbAll) {
            const uint64_t lacking = ~row.run(int32_t(k), need) & mask;
            if (lacking) {
                const int32_t p = int32_t(k * gbWordBits) + std::countr_zero(lacking);
                return p < right_ ? p : right_;
            }
            if (k == kEnd)
                return right_;
        }
    }
    if (x < left_)
        return left_ - 1;
    const uint32_t kEnd = uint32_t(left_) / gbWordBits;
    uint32_t k = uint32_t(x) / gbWordBits;
    uint64_t need = uint64_t(1) << (uint32_t(x) % gbWordBits);
    uint64_t mask = gbAll >> (gbWordBits - 1 - uint32_t(x) % gbWordBits);
    for (;; --k, need = uint64_t(1) << (gbWordBits - 1), mask = gbAll) {
        const uint64_t lacking = ~row.run(int32_t(k), need) & mask;
        if (lacking) {
            const int32_t p = int32_t(k * gbWordBits) + gbWordBits - 1 - std::countl_zero(lacking);
            return p >= left_ ? p : left_ - 1;
        }
        if (k == kEnd)
            return left_ - 1;
    }
}

// The seeds a scan from the seed's pixel to `to` (rightwards when Right) queues in the rows
// beside it, in the order of the pixels, above before below: its first pixel wherever it may
// start a run, then every pixel that may where the pixel it came from may not or (first phase)
// has another allowed value. The order matters: which pixel of a run is queued first decides
// what its scan queues in turn. Pixels of the span the seed was queued from are left out: they
// lie in a filled span, so they would be passed over. Through, true on entry for a row whose run
// holds the start, stays true while that run goes on to `to` (first phase).
template <TGbRule Rule, bool Right>
void CGapBitFill::emitSeeds(CRow<Rule>& above, CRow<Rule>& below, bool hasAbove, bool hasBelow, const TGbSeed& seed,
                            int32_t to, TGbThrough& through)
{
    constexpr int32_t step = Right ? 1 : -1;
    const int32_t start = seed.x;
    // Whether a row is the one the seed came from, and that span's pixels within word k.
    const bool skipUp = above.y == seed.fromY;
    const bool skipDown = below.y == seed.fromY;
    // Both passes start at the seed's pixel, and the pass to the left, which always runs first,
    // has queued its pixels beside it: queued again, they would be passed over when their turn
    // came (filled by then, or scanning nothing again), so the pass to the right leaves them out.
    const bool startSkipped = start >= seed.fromLeft && start <= seed.fromRight;
    if (!Right && hasAbove && !(skipUp && startSkipped) && above.seedBit(start))
        seeds_.push(start, above.y, seed.y);
    if (!Right && hasBelow && !(skipDown && startSkipped) && below.seedBit(start))
        seeds_.push(start, below.y, seed.y);
    if (start == to)
        return;
    const int32_t near = start + step;
    const int32_t lo = Right ? near : to;
    const int32_t hi = Right ? to : near;
    // A row whose span the seed came from covers the pixels lo..hi has nothing to queue.
    const bool within = seed.fromLeft <= lo && seed.fromRight >= hi;
    const bool upLive = hasAbove && !(skipUp && within);
    const bool downLive = hasBelow && !(skipDown && within);
    if (!upLive && !downLive)
        return;
    // Both ends lie within the canvas: unsigned, the divisions are shifts.
    const int32_t firstWord = int32_t(uint32_t(near) / gbWordBits);
    const int32_t lastWord = int32_t(uint32_t(to) / gbWordBits);
    // The pixels lo..hi of word k, and those of the span the seed came from (when it is not
    // empty): the masks of the words at either end, full words between.
    const TGbWordRange range(lo, hi);
    const TGbWordRange from(seed.fromLeft, seed.fromRight);
    // Mostly one row is live, the other the seed's own: its loop then reads that row alone.
    const TGbRunStartsPass pass{range, from, skipUp, skipDown, firstWord, lastWord};
    if (upLive && downLive)
        emitRunStarts<Rule, Right, true, true>(above, below, seed, pass, through);
    else if (upLive)
        emitRunStarts<Rule, Right, true, false>(above, below, seed, pass, through);
    else
        emitRunStarts<Rule, Right, false, true>(above, below, seed, pass, through);
}

// The seeds of emitSeeds at the starts of runs and (first phase) the changes of the allowed
// value over the pass's words, in the rows Up and Down say are live.
template <TGbRule Rule, bool Right, bool Up, bool Down>
void CGapBitFill::emitRunStarts(CRow<Rule>& above, CRow<Rule>& below, const TGbSeed& seed, const TGbRunStartsPass& pass,
                                TGbThrough& through)
{
    constexpr bool keyed = Rule == TGbRule::first;
    constexpr int32_t step = Right ? 1 : -1;
    const TGbWordRange& range = pass.range;
    const TGbWordRange& from = pass.from;
    const bool skipUp = pass.skipUp;
    const bool skipDown = pass.skipDown;
    const int32_t firstWord = pass.firstWord;
    const int32_t lastWord = pass.lastWord;
    // Run starts of a word, from the words before and after it in the step's direction.
    const auto starts = [](const TGbWords& w, const TGbWords& before) {
        const uint64_t seedBefore = Right ? (w.seed << 1) | (before.seed >> (gbWordBits - 1))
                                          : (w.seed >> 1) | (before.seed << (gbWordBits - 1));
        uint64_t s = w.seed & ~seedBefore;
        if (keyed) {
            const uint64_t keyBefore = Right ? (w.key << 1) | (before.key >> (gbWordBits - 1))
                                             : (w.key >> 1) | (before.key << (gbWordBits - 1));
            s |= w.seed & (w.key ^ keyBefore);
        }
        return s;
    };
    // The bit of the word before that a word's run starts read.
    const uint64_t edge = Right ? uint64_t(1) << (gbWordBits - 1) : uint64_t(1);
    // Each row's word at k, kept for the next word as its word before. A word read as none for
    // the bits in range has no seed at its edge bit when the next word is in range, and the next
    // word's start there then does not depend on the allowed value.
    TGbWords upAt;
    TGbWords downAt;
    int32_t upWord = -2;
    int32_t downWord = -2;
    // The runs of each live row over the words read, as all set where a word's bits in range are.
    uint64_t upRuns = gbAll;
    uint64_t downRuns = gbAll;
    for (int32_t k = firstWord; Right ? k <= lastWord : k >= lastWord; k += step) {
        const int32_t base = k * gbWordBits;
        const uint64_t inRange = range.inside(k);
        const uint64_t rangeUp = Up ? inRange & ~(skipUp ? from.within(k) : 0) : 0;
        const uint64_t rangeDown = Down ? inRange & ~(skipDown ? from.within(k) : 0) : 0;
        // The word before counts only where it lies between the seed and this word.
        const bool beforeInside = Right ? base > seed.x : base + gbWordBits <= seed.x;
        uint64_t up = 0;
        uint64_t down = 0;
        if (Up && rangeUp) {
            const TGbWords before = !beforeInside ? TGbWords{}
                : upWord == k - step              ? upAt
                                                  : above.seedKey(k - step, edge);
            upAt = above.seedKey(k, inRange);
            upWord = k;
            upRuns &= upAt.run | ~inRange;
            up = starts(upAt, before) & rangeUp;
        }
        if (Down && rangeDown) {
            const TGbWords before = !beforeInside ? TGbWords{}
                : downWord == k - step            ? downAt
                                                  : below.seedKey(k - step, edge);
            downAt = below.seedKey(k, inRange);
            downWord = k;
            downRuns &= downAt.run | ~inRange;
            down = starts(downAt, before) & rangeDown;
        }
        uint64_t both = up | down;
        while (both) {
            const int32_t b = Right ? std::countr_zero(both) : gbWordBits - 1 - std::countl_zero(both);
            both &= ~(uint64_t(1) << b);
            if (Up && (up >> b) & 1)
                seeds_.push(base + b, above.y, seed.y);
            if (Down && (down >> b) & 1)
                seeds_.push(base + b, below.y, seed.y);
        }
    }
    through.up = through.up && upRuns == gbAll;
    through.down = through.down && downRuns == gbAll;
}

// The scanline fill over the queued seeds, front to back: each seed not yet filled and within the
// rows is scanned left and then right, the pixels beside the scans are queued by the rule, the
// pixels scanned are filled, and (first phase) a stop at a gap is recorded.
template <TGbRule Rule>
void CGapBitFill::scan(std::vector<TGbSeed>* stops)
{
    for (size_t i = 0; i < seeds_.size() && !failed_; ++i) {
        const TGbSeed s = seeds_[i];
        if (s.y < top_ || s.y >= bottom_ || filled<Rule>(s.x, s.y))
            continue;
        seeds_.beginScan(i);
        CRow<Rule> row(*this, s.y);
        CRow<Rule> above(*this, s.y - 1);
        CRow<Rule> below(*this, s.y + 1);
        const bool hasAbove = s.y > 0;
        const bool hasBelow = s.y + 1 < height_;
        const int32_t leftEnd = runEnd(row, s.x, -1);
        if constexpr (Rule == TGbRule::first)
            if (leftEnd >= left_ && row.stopBit(leftEnd))
                stops->push_back({leftEnd, s.y});
        const int32_t leftmost = leftEnd + 1;
        // Whether the runs beside go on from the start to each end (first phase): the start's
        // pixels there first, for the rows the seed did not come from and where the start's pixel
        // is not filled yet (an output's own pixels count as filled, and a seed on them scans
        // nothing).
        // Each pass's flags are set from these two values and not copied from one another: a copy
        // of the pair would read as one the two stores just made and wait for them.
        bool upFromStart = false;
        bool downFromStart = false;
        if (Rule == TGbRule::first && leftmost <= s.x) {
            upFromStart = hasAbove && above.y != s.fromY && above.runBit(s.x) && !filled<Rule>(s.x, above.y);
            downFromStart = hasBelow && below.y != s.fromY && below.runBit(s.x) && !filled<Rule>(s.x, below.y);
        }
        TGbThrough toLeft{upFromStart, downFromStart};
        TGbThrough toRight{upFromStart, downFromStart};
        if (leftmost <= s.x)
            emitSeeds<Rule, false>(above, below, hasAbove, hasBelow, s, leftmost, toLeft);
        const int32_t rightEnd = runEnd(row, s.x, 1);
        if constexpr (Rule == TGbRule::first)
            if (rightEnd < right_ && row.stopBit(rightEnd))
                stops->push_back({rightEnd, s.y});
        const int32_t rightmost = rightEnd - 1;
        if (rightmost >= s.x)
            emitSeeds<Rule, true>(above, below, hasAbove, hasBelow, s, rightmost, toRight);
        if (leftmost > rightmost)
            continue;
        markSpan<Rule>(leftmost, rightmost, s.y);
        if constexpr (Rule == TGbRule::first) {
            // An end whose row beside runs unbroken to the start is left out: the start's pixel
            // there, not filled yet, was queued before it, and whatever scan fills that pixel
            // fills its whole run (in the row the seed came from, the span holding both is
            // filled), so the end's turn would find it filled.
            for (const int32_t end : {leftmost, rightmost}) {
                const TGbThrough& through = end == leftmost ? toLeft : toRight;
                const bool inFrom = end >= s.fromLeft && end <= s.fromRight;
                if (hasAbove && !through.up && !(above.y == s.fromY && inFrom) && above.seedBit(end))
                    seeds_.push(end, s.y - 1, s.y);
                if (hasBelow && !through.down && !(below.y == s.fromY && inFrom) && below.seedBit(end))
                    seeds_.push(end, s.y + 1, s.y);
            }
        }
        // The seeds just queued came from this span.
        seeds_.endScan(leftmost, rightmost);
    }
}

// Queues the first pixel of each run of open pixels of row y not yet in the area that meets
// columns x0..x1, as seen from row fromY.
void CGapBitFill::queueAreaRuns(int32_t x0, int32_t x1, int32_t y, int32_t fromY)
{
    // All within the canvas: unsigned, the divisions are shifts.
    const uint32_t tileRow = uint32_t(y) / tileSide;
    const uint64_t* const* closedRow = closedBases_.row(y / gbBandRows);
    const size_t closedWord = size_t(uint32_t(y) % tileSide + 1) * gbLineWords + 1;
    const size_t areaWord = size_t(uint32_t(y) % tileSide) * gbTileWords;
    const uint32_t kFirst = uint32_t(x0) / gbWordBits;
    const uint32_t kLast = uint32_t(x1) / gbWordBits;
    const uint64_t firstBits = gbAll << (uint32_t(x0) % gbWordBits);
    const uint64_t lastBits = gbAll >> (gbWordBits - 1 - uint32_t(x1) % gbWordBits);
    uint64_t carry = 0;
    uint32_t col = UINT32_MAX;
    const uint64_t* done = gbNoArea;
    // The span's bits of word k: the ends' words are masked, the words between whole.
    const auto queueWord = [&](uint32_t k, uint64_t span) __attribute__((always_inline))
    {
        // The tile's area, looked up as the words enter it.
        if (k / gbTileWords != col) {
            col = k / gbTileWords;
            const TGbTile* t = tiles_[size_t(tileRow) * size_t(tilesX_) + col];
            done = t && t->area ? t->area + areaWord : gbNoArea;
        }
        // Where the area is off the lines, a pixel beside it off them mostly joins it, and the
        // area's runs then go on along the tile: it is closed whole at once.
        const uint64_t* closed = closedRow[k];
        if (!closed) {
            if (noneOfRule<TGbRule::area>(int32_t(k), y, span)) {
                carry = 0;
                return;
            }
            closed = makePlanes<TGbRule::area>(int32_t(k), y, areaFlip_ == gbAll);
        }
        const uint64_t open = (closed[closedWord] ^ areaFlip_) & span & ~done[k % gbTileWords];
        uint64_t starts = open & ~((open << 1) | carry);
        carry = open >> (gbWordBits - 1);
        const int32_t base = int32_t(k * gbWordBits);
        while (starts) {
            seeds_.push(base + std::countr_zero(starts), y, fromY);
            starts &= starts - 1;
        }
    };
    queueWord(kFirst, kFirst == kLast ? firstBits & lastBits : firstBits);
    for (uint32_t k = kFirst + 1; k < kLast; ++k)
        queueWord(k, gbAll);
    if (kLast > kFirst)
        queueWord(kLast, lastBits);
}

// The area: the pixels joined to the seed through open pixels, left, right, up and down. Which
// pixel of a run is queued does not matter here, so each run beside a span is queued once, at
// its first pixel, and only while it is not in the area yet.
void CGapBitFill::scanArea()
{
    for (size_t i = 0; i < seeds_.size() && !failed_; ++i) {
        const TGbSeed s = seeds_[i];
        if (filled<TGbRule::area>(s.x, s.y))
            continue;
        CRow<TGbRule::area> row(*this, s.y);
        const int32_t leftmost = runEnd(row, s.x, -1) + 1;
        const int32_t rightmost = runEnd(row, s.x, 1) - 1;
        if (leftmost > rightmost)
            continue;
        markSpan<TGbRule::area>(leftmost, rightmost, s.y);
        seeds_.beginScan(i);
        for (const int32_t y : {s.y - 1, s.y + 1}) {
            if (y < 0 || y >= height_)
                continue;
            // The span that queued the seed is in the area already: only its row beyond it is read.
            if (y != s.fromY) {
                queueAreaRuns(leftmost, rightmost, y, s.y);
                continue;
            }
            if (leftmost < s.fromLeft)
                queueAreaRuns(leftmost, std::min(rightmost, s.fromLeft - 1), y, s.y);
            if (rightmost > s.fromRight)
                queueAreaRuns(std::max(leftmost, s.fromRight + 1), rightmost, y, s.y);
        }
        seeds_.endScan(leftmost, rightmost);
    }
}

bool CGapBitFill::run(int32_t x, int32_t y, const TRect* clip, CImageTile<CImage8>& out)
{
    if (level_ > gbMaxLevel)
        return false;
    out_ = &out;
    // The area: the closed lines of their value at the seed, around it.
    {
        TGbTile& t = tile(x / tileSide, y / tileSide);
        makeClosed(t, x / tileSide, y / tileSide, 0, gbBands);
        const uint64_t c = t.closedEmpty ? 0 : t.closed[y % tileSide + 1].w[1 + (x % tileSide) / gbWordBits];
        areaFlip_ = (c >> (x % gbWordBits)) & 1 ? 0 : gbAll;
    }
    left_ = 0;
    right_ = width_;
    top_ = 0;
    bottom_ = height_;
    const TGbSeed first{x, y};
    seeds_.assign(&first, 1);
    {
        const CGapStepTiming timing(TGapStep::area);
        scanArea();
    }
    if (failed_)
        return false;
    markNear(1);

    // The final fill, within the clip.
    TRect bounds(0, 0, width_, height_);
    if (clip)
        intersectRect(bounds, bounds, *clip);
    if (!bounds.contains(x, y))
        return true;
    left_ = bounds.x;
    right_ = bounds.x + bounds.w;
    top_ = bounds.y;
    bottom_ = bounds.y + bounds.h;
    regionOnLines_ = (boundaryWord(x / gbWordBits, y) >> (x % gbWordBits)) & 1;
    if (failed_)
        return false;
    std::vector<TGbSeed> stops;
    seeds_.assign(&first, 1);
    {
        const CGapStepTiming timing(TGapStep::fill);
        scan<TGbRule::first>(&stops);
        seeds_.assign(stops.data(), stops.size());
        scan<TGbRule::second>(nullptr);
    }
    if (failed_)
        return false;
    // The tiles the spans reach within the output's, those beyond its size included, are looked up
    // (and made the output's own) once. A tile the output does not hold and whose slot is 0 is
    // written once, whole, from the filled pixels' bits, which are then its spans exactly (or
    // becomes a fill of 255 when they cover it); the spans go into the others.
    const int32_t outRight = out.tilesX() * tileSide;
    const int32_t outBottom = out.tilesY() * tileSide;
    // Made at the first tile that takes spans.
    std::vector<CImage8*> targets;
    std::vector<size_t> fresh;
    for (const size_t tileIndex : spannedTiles_) {
        const int32_t col = int32_t(tileIndex % size_t(tilesX_));
        const int32_t tileRow = int32_t(tileIndex / size_t(tilesX_));
        if (col >= out.tilesX() || tileRow >= out.tilesY())
            continue;
        const size_t index = size_t(tileRow) * size_t(out.tilesX()) + size_t(col);
        uint8_t fill = 0;
        if (!out.tileAndFill(col, tileRow, fill) && fill == 0) {
            fresh.push_back(index);
            continue;
        }
        CImage8* target = out.ownTileAndFill(col, tileRow, fill);
        if (!target && fill != 255)
            target = out.tileForWrite(col, tileRow);
        if (!target)
            continue;
        if (targets.empty())
            targets.assign(size_t(out.tilesX()) * size_t(out.tilesY()), nullptr);
        targets[index] = target;
    }
    for (size_t i = 0; !targets.empty() && i < spans_.size(); ++i) {
        const TGbSpan& span = spans_[i];
        if (span.y >= outBottom || span.x0 >= outRight)
            continue;
        const int32_t x1 = span.x1 < outRight ? span.x1 : outRight - 1;
        const int32_t tileRow = span.y / tileSide;
        for (int32_t px = span.x0; px <= x1;) {
            const int32_t col = px / tileSide;
            const int32_t end = (col + 1) * tileSide - 1 < x1 ? (col + 1) * tileSide - 1 : x1;
            CImage8* target = targets[size_t(tileRow) * size_t(out.tilesX()) + size_t(col)];
            if (target)
                std::memset(target->pixels + size_t(span.y % tileSide) * size_t(target->stride) + size_t(px % tileSide),
                            255, size_t(end - px + 1));
            px = end + 1;
        }
    }
    for (const size_t index : fresh) {
        const int32_t col = int32_t(index % size_t(out.tilesX()));
        const int32_t tileRow = int32_t(index / size_t(out.tilesX()));
        const uint64_t* plane = donePlanes_[size_t(tileRow) * size_t(tilesX_) + size_t(col)];
        // A tile filled whole is the slot's fill: the same pixels, with no tile to make and write.
        uint64_t all = gbAll;
        for (int32_t i = 0; i < gbPlane; ++i)
            all &= plane[i];
        if (all == gbAll) {
            out.setTileFill(col, tileRow, 255);
            continue;
        }
        CImage8* target = out.tileForOverwrite(col, tileRow);
        if (target)
            (avx2_ ? gbExpandPlaneAvx2 : gbExpandPlane)(plane, target->pixels, size_t(target->stride));
    }
    return true;
}

} // namespace

bool fillClosingGapsBinary(const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t x, int32_t y,
                           int32_t level, const TRect* clip)
{
    return CGapBitFill(boundary, level).run(x, y, clip, out);
}

} // namespace tolv
