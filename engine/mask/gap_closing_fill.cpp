#include "engine/mask/gap_closing_fill.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/mask/gap_closing_fill_binary.h"
#include "engine/mask/gap_fill_timing.h"
#include "engine/mask/mask_box_closing.h"

namespace tolv {

namespace {

constexpr int32_t gapTileArea = tileSide * tileSide;
constexpr uint64_t gapEveryByte = 0x0101010101010101ull;

// The scans read one flag byte a pixel, worked out a tile at a time. The area's plane:
constexpr uint8_t areaOpen = 1;      // the closed lines within 1 of their value at the seed
constexpr uint8_t areaOpenRight = 2; // open, where the pixel to the left in the tile is not
constexpr uint8_t areaOpenLeft = 4;  // open, where the pixel to the right in the tile is not
// The final fill's plane:
constexpr uint8_t finalRun = 1;         // the seed's boundary value, allowed and no gap: filled by the first phase
constexpr uint8_t finalStop = 2;        // the seed's boundary value and allowed, but a gap: a scan stops and records it
constexpr uint8_t finalRegion = 4;      // the seed's boundary value
constexpr uint8_t finalRegionRight = 8; // region, where the pixel to the left in the tile is not, or is
                                        // allowed by another value
constexpr uint8_t finalRegionLeft = 16;
constexpr uint8_t finalGap = 32; // a gap of 255
constexpr uint8_t finalGapRight = 64;
constexpr uint8_t finalGapLeft = 128;

// How a scan reads a plane. A scan goes left and right from its seed over pixels with the run
// bit, and queues as seeds in the rows above and below the first pixel of each run of seedable
// pixels it passes (where keyed, a change of the allowed value starts a run too), the seed's own
// column first in both directions.
struct TGapScanRule {
    uint8_t run;
    uint8_t stop;
    uint8_t seedable;
    uint8_t startRight;
    uint8_t startLeft;
    bool keyed;
    // The seedable pixels above and below both ends of a filled span are queued as well.
    bool besideSeeds;
    bool finalPlane;
};

constexpr TGapScanRule gapAreaRule{areaOpen, 0, areaOpen, areaOpenRight, areaOpenLeft, false, false, false};
constexpr TGapScanRule gapFirstRule{finalRun,        finalStop, finalRegion, finalRegionRight,
                                    finalRegionLeft, true,      true,        true};
constexpr TGapScanRule gapSecondRule{finalGap, 0, finalGap, finalGapRight, finalGapLeft, false, false, true};

struct TGapSeed {
    int32_t x;
    int32_t y;
};

// What the fills have worked out of one tile so far.
struct TGapTile {
    bool closedReady = false;
    bool closedUniform = false;
    uint8_t closedValue = 0;
    // The closed lines over the tile and a one-pixel ring around it, within the canvas.
    std::vector<uint8_t> closed;
    // The planes; a plane whose rows are all alike holds one row, read with a stride of 0.
    std::unique_ptr<uint8_t[]> area;
    std::unique_ptr<uint8_t[]> final;
    int32_t areaStride = tileSide;
    int32_t finalStride = tileSide;
    // The allowed values of the tile's first and last columns, row by row.
    uint8_t keyFirst[tileSide] = {};
    uint8_t keyLast[tileSide] = {};
};

// The area's open bit where a closed value lies within span above low.
void gapMarkOpen(const uint8_t* closed, int32_t w, uint8_t low, uint8_t span, uint8_t* line)
{
    for (int32_t i = 0; i < w; ++i)
        line[i] = uint8_t(closed[i] - low) <= span ? areaOpen : 0;
}

// The final plane's bits of a row from its boundary values, allowed values and closed gaps.
void gapMarkFinal(const uint8_t* __restrict lines, const uint8_t* __restrict allowed,
                  const uint8_t* __restrict closedGaps, int32_t w, uint8_t a, uint8_t* __restrict line)
{
    for (int32_t i = 0; i < w; ++i) {
        const uint8_t b = lines[i];
        const uint8_t c = closedGaps[i];
        const uint8_t gap = uint8_t(c - (c < b ? c : b));
        const uint8_t region = b == a ? uint8_t(0xFF) : uint8_t(0);
        const uint8_t belongs = allowed[i] != 0 ? region : uint8_t(0);
        const uint8_t kind = gap == 0 ? finalRun : finalStop;
        const uint8_t full = gap == 255 ? finalGap : uint8_t(0);
        line[i] = uint8_t((region & finalRegion) | (belongs & kind) | full);
    }
}

// Adds to a row of flag bytes the run starts of the pixels with the bit: right where the pixel
// to the left lacks it, left where the pixel to the right does; with keys, also where the key
// differs from the neighbour's. The row's ends count as starts (a scan settles them against
// the tile beside).
template <bool Keyed>
void gapMarkRunStarts(uint8_t* line, int32_t w, uint8_t bit, uint8_t right, uint8_t left, const uint8_t* key,
                      std::vector<uint8_t>& copy)
{
    copy.assign(line, line + w);
    const uint8_t* __restrict in = copy.data();
    uint8_t* __restrict out = line;
    out[0] = uint8_t(out[0] | ((in[0] & bit) ? right : 0));
    out[w - 1] = uint8_t(out[w - 1] | ((in[w - 1] & bit) ? left : 0));
    for (int32_t i = 1; i < w; ++i) {
        const uint8_t has = (in[i] & bit) ? uint8_t(0xFF) : uint8_t(0);
        const uint8_t before = (in[i - 1] & bit) ? uint8_t(0) : uint8_t(0xFF);
        const uint8_t differs = Keyed && key[i] != key[i - 1] ? uint8_t(0xFF) : uint8_t(0);
        out[i] = uint8_t(out[i] | (has & (before | differs) & right));
    }
    for (int32_t i = 0; i + 1 < w; ++i) {
        const uint8_t has = (in[i] & bit) ? uint8_t(0xFF) : uint8_t(0);
        const uint8_t after = (in[i + 1] & bit) ? uint8_t(0) : uint8_t(0xFF);
        const uint8_t differs = Keyed && key[i] != key[i + 1] ? uint8_t(0xFF) : uint8_t(0);
        out[i] = uint8_t(out[i] | (has & (after | differs) & left));
    }
}

// The smallest of each pixel and its left and right neighbours (those within the line), for
// the w pixels from offset on.
void gapLeastOfThree(const uint8_t* in, int32_t n, int32_t offset, int32_t w, uint8_t* out)
{
    const auto at = [in, n](int32_t x) { return x >= 0 && x < n ? in[x] : uint8_t(255); };
    const auto least = [](uint8_t a, uint8_t b) { return a < b ? a : b; };
    // The ends of the line alone, the rest without a test.
    const int32_t first = offset > 0 ? 0 : 1;
    const int32_t last = offset + w < n ? w : w - 1;
    for (int32_t i = 0; i < first; ++i)
        out[i] = least(least(at(offset + i - 1), in[offset + i]), at(offset + i + 1));
    for (int32_t i = last > first ? last : first; i < w; ++i)
        out[i] = least(least(at(offset + i - 1), in[offset + i]), at(offset + i + 1));
    for (int32_t i = first; i < last; ++i) {
        const uint8_t* p = in + offset + i;
        out[i] = least(least(p[-1], p[0]), p[1]);
    }
}

// The tiles [0, cols) x [0, rows) of one mask into another of the same tile grid (those marked
// in the list, when one is given).
void gapCopyTiles(const CImageTile<CImage8>& from, CImageTile<CImage8>& to, int32_t cols, int32_t rows,
                  const std::vector<uint8_t>* only)
{
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t col = 0; col < cols; ++col) {
            if (only && !(*only)[size_t(row) * size_t(from.tilesX()) + size_t(col)])
                continue;
            uint8_t fill = 0;
            const CImage8* source = from.tileAndFill(col, row, fill);
            if (!source) {
                uint8_t present = 0;
                if (to.tileAndFill(col, row, present) || present != fill)
                    to.setTileFill(col, row, fill);
                continue;
            }
            CImage8* copy = to.tileForOverwrite(col, row);
            if (copy)
                for (int32_t j = 0; j < tileSide; ++j)
                    std::memcpy(copy->pixels + size_t(j) * size_t(copy->stride),
                                source->pixels + size_t(j) * size_t(source->stride), size_t(tileSide));
        }
}

class CGapClosingFill {
public:
    CGapClosingFill(const CImageTile<CImage8>& boundary, int32_t level)
        : boundary_(boundary), level_(level), width_(boundary.width()), height_(boundary.height()),
          tilesX_(boundary.tilesX()), tiles_(size_t(boundary.tilesX()) * size_t(boundary.tilesY())),
          near_(tiles_.size(), 0), lines_(boundary)
    {
    }

    void run(int32_t x, int32_t y, const TRect* clip, CImageTile<CImage8>& out);

private:
    // A view of one row of a plane that keeps the tile it last read.
    class CRow {
    public:
        CRow(CGapClosingFill& fill, bool finalPlane, int32_t row) : y(row), fill_(fill), finalPlane_(finalPlane) {}
        const int32_t y;

        // Row y of the plane in tile column col.
        const uint8_t* line(int32_t col)
        {
            if (col != col_)
                load(col);
            return line_;
        }
        const uint8_t* at(int32_t x) { return line(x >> tileShift) + (x & tileMask); }
        uint8_t key(int32_t x)
        {
            const TGapTile& t = fill_.tile(x >> tileShift, y >> tileShift);
            return (x & tileMask) == 0 ? t.keyFirst[y & tileMask] : t.keyLast[y & tileMask];
        }

    private:
        __attribute__((noinline)) void load(int32_t col)
        {
            col_ = col;
            int32_t stride = 0;
            line_ = fill_.plane(finalPlane_, col, y >> tileShift, stride) + size_t(y & tileMask) * size_t(stride);
        }

        CGapClosingFill& fill_;
        bool finalPlane_;
        int32_t col_ = -1;
        const uint8_t* line_ = nullptr;
    };

    TPixelBox tileBox(int32_t col, int32_t row) const
    {
        return TPixelBox{col * tileSide, row * tileSide, (col + 1) * tileSide, (row + 1) * tileSide}.meet(
            {0, 0, width_, height_});
    }
    TGapTile& tile(int32_t col, int32_t row)
    {
        std::unique_ptr<TGapTile>& slot = tiles_[size_t(row) * size_t(tilesX_) + size_t(col)];
        if (!slot)
            slot = std::make_unique<TGapTile>();
        return *slot;
    }
    TGapTile& closedTile(int32_t col, int32_t row);
    uint8_t closedAt(int32_t x, int32_t y);
    const uint8_t* plane(bool finalPlane, int32_t col, int32_t row, int32_t& stride);
    void buildArea(TGapTile& t, int32_t col, int32_t row);
    void buildFinal(TGapTile& t, int32_t col, int32_t row);
    void writeSpan(CImageTile<CImage8>& filled, std::vector<uint8_t>& touched, int32_t x0, int32_t x1, int32_t y);
    void emitSeeds(const TGapScanRule& rule, CRow& above, CRow& below, bool hasAbove, bool hasBelow, int32_t from,
                   int32_t to, int32_t step);
    int32_t runEnd(CRow& row, uint8_t run, int32_t x, int32_t step);
    void scan(const TGapScanRule& rule, CImageTile<CImage8>& filled, std::vector<uint8_t>& touched,
              std::vector<TGapSeed>* stops);

    const CImageTile<CImage8>& boundary_;
    int32_t level_;
    int32_t width_;
    int32_t height_;
    int32_t tilesX_;
    std::vector<std::unique_ptr<TGapTile>> tiles_;
    // Tiles with area in the 3 x 3 tiles around them: only their lines give gaps.
    std::vector<uint8_t> near_;
    CMaskBoxClosing lines_;
    CImageTile<CImage8> area_;
    uint8_t areaSeed_ = 0;
    uint8_t regionValue_ = 0;
    // Columns [left_, right_) and rows [top_, bottom_) of the scans.
    int32_t left_ = 0;
    int32_t right_ = 0;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
    std::vector<TGapSeed> seeds_;
    std::vector<uint8_t> scratch_[5];
};

TGapTile& CGapClosingFill::closedTile(int32_t col, int32_t row)
{
    TGapTile& t = tile(col, row);
    if (!t.closedReady) {
        const CGapStepTiming timing(TGapStep::closing);
        t.closedReady = true;
        t.closedUniform = lines_.close(tileBox(col, row).grown(1).meet({0, 0, width_, height_}), level_, level_ - 1,
                                       nullptr, t.closed, t.closedValue);
    }
    return t;
}

uint8_t CGapClosingFill::closedAt(int32_t x, int32_t y)
{
    const TGapTile& t = closedTile(x >> tileShift, y >> tileShift);
    if (t.closedUniform)
        return t.closedValue;
    const TPixelBox ring = tileBox(x >> tileShift, y >> tileShift).grown(1).meet({0, 0, width_, height_});
    return t.closed[size_t(y - ring.y0) * size_t(ring.width()) + size_t(x - ring.x0)];
}

const uint8_t* CGapClosingFill::plane(bool finalPlane, int32_t col, int32_t row, int32_t& stride)
{
    TGapTile& t = tile(col, row);
    if (finalPlane) {
        if (!t.final)
            buildFinal(t, col, row);
        stride = t.finalStride;
        return t.final.get();
    }
    if (!t.area)
        buildArea(t, col, row);
    stride = t.areaStride;
    return t.area.get();
}

void CGapClosingFill::buildArea(TGapTile& t, int32_t col, int32_t row)
{
    closedTile(col, row);
    t.areaStride = t.closedUniform ? 0 : tileSide;
    t.area.reset(new uint8_t[t.closedUniform ? tileSide : gapTileArea]());
    const TPixelBox box = tileBox(col, row);
    const TPixelBox ring = box.grown(1).meet({0, 0, width_, height_});
    const int32_t w = box.width();
    // Open: within 1 of the seed's value, as an unsigned range test.
    const int32_t g = areaSeed_;
    const uint8_t low = uint8_t(g > 0 ? g - 1 : 0);
    const uint8_t span = uint8_t((g < 255 ? g + 1 : 255) - low);
    std::vector<uint8_t>& uniformLine = scratch_[0];
    if (t.closedUniform)
        uniformLine.assign(size_t(w), t.closedValue);
    const int32_t rows = t.closedUniform ? 1 : box.height();
    for (int32_t j = 0; j < rows; ++j) {
        uint8_t* line = t.area.get() + size_t(j) * tileSide;
        const uint8_t* closed = t.closedUniform
            ? uniformLine.data()
            : t.closed.data() + size_t(box.y0 + j - ring.y0) * size_t(ring.width()) + size_t(box.x0 - ring.x0);
        if (!t.closedUniform && j > 0 && std::memcmp(closed, closed - ring.width(), size_t(w)) == 0) {
            std::memcpy(line, line - tileSide, size_t(w));
            continue;
        }
        gapMarkOpen(closed, w, low, span, line);
        gapMarkRunStarts<false>(line, w, areaOpen, areaOpenRight, areaOpenLeft, nullptr, scratch_[1]);
    }
}

void CGapClosingFill::buildFinal(TGapTile& t, int32_t col, int32_t row)
{
    closedTile(col, row);
    const TPixelBox box = tileBox(col, row);
    const TPixelBox ring = box.grown(1).meet({0, 0, width_, height_});
    const int32_t w = box.width();
    const int32_t h = box.height();
    const int32_t rw = ring.width();
    const int32_t rh = ring.height();
    std::optional<CGapStepTiming> timing(std::in_place, TGapStep::allowed);
    // Allowed: the closed lines or the area, then the smallest value of the 3 x 3 square
    // within the canvas. Inside the area it is 255 throughout.
    std::vector<uint8_t>& joined = scratch_[0];
    joined.resize(size_t(rw) * size_t(rh));
    readMaskBox(area_, ring, joined.data());
    uint8_t all = 255;
    const uint8_t* __restrict areaBytes = joined.data();
    const size_t areaCount = joined.size();
    for (size_t i = 0; i < areaCount; ++i)
        all &= areaBytes[i];
    // Inputs alike on every row are held as one row, read with a stride of 0.
    std::vector<uint8_t>& allowed = scratch_[2];
    const int32_t allowedStride = all == 255 ? 0 : w;
    allowed.resize(size_t(w) * size_t(allowedStride == 0 ? 1 : h));
    if (all == 255) {
        std::memset(allowed.data(), 255, allowed.size());
    } else {
        if (t.closedUniform) {
            for (uint8_t& v : joined)
                v = uint8_t(v | t.closedValue);
        } else {
            const uint8_t* __restrict closed = t.closed.data();
            uint8_t* __restrict v = joined.data();
            const size_t n = joined.size();
            for (size_t i = 0; i < n; ++i)
                v[i] = uint8_t(v[i] | closed[i]);
        }
        std::vector<uint8_t>& across = scratch_[1];
        across.resize(size_t(rh) * size_t(w));
        for (int32_t j = 0; j < rh; ++j)
            gapLeastOfThree(joined.data() + size_t(j) * size_t(rw), rw, box.x0 - ring.x0, w,
                            across.data() + size_t(j) * size_t(w));
        for (int32_t j = 0; j < h; ++j) {
            const int32_t r = box.y0 + j - ring.y0;
            const uint8_t* mid = across.data() + size_t(r) * size_t(w);
            const uint8_t* up = r > 0 ? mid - w : mid;
            const uint8_t* down = r + 1 < rh ? mid + w : mid;
            uint8_t* o = allowed.data() + size_t(j) * size_t(w);
            for (int32_t i = 0; i < w; ++i) {
                const uint8_t v = mid[i] < up[i] ? mid[i] : up[i];
                o[i] = v < down[i] ? v : down[i];
            }
        }
    }
    // Gaps: the lines of the tiles near the area closed by 2, less the lines.
    timing.emplace(TGapStep::gaps);
    std::vector<uint8_t>& gaps = scratch_[3];
    uint8_t gapsUniform = 0;
    const int32_t gapsStride = lines_.close(box, 2, 2, &near_, gaps, gapsUniform) ? 0 : w;
    if (gapsStride == 0)
        gaps.assign(size_t(w), gapsUniform);
    std::vector<uint8_t>& lines = scratch_[4];
    uint8_t lineValue = 0;
    const int32_t linesStride = lines_.uniformOver(box, nullptr, lineValue) ? 0 : w;
    if (linesStride == 0) {
        lines.assign(size_t(w), lineValue);
    } else {
        lines.resize(size_t(w) * size_t(h));
        readMaskBox(boundary_, box, lines.data());
    }

    // Alike lines, allowed values and gaps give one row for the whole tile.
    const bool alike = allowedStride == 0 && gapsStride == 0 && linesStride == 0;
    const int32_t rows = alike ? 1 : h;
    t.finalStride = alike ? 0 : tileSide;
    t.final.reset(new uint8_t[size_t(rows) * tileSide]());
    if (alike) {
        std::memset(t.keyFirst, 255, sizeof(t.keyFirst));
        std::memset(t.keyLast, 255, sizeof(t.keyLast));
    }
    for (int32_t j = 0; j < rows; ++j) {
        uint8_t* line = t.final.get() + size_t(j) * tileSide;
        const uint8_t* b = lines.data() + size_t(j) * size_t(linesStride);
        const uint8_t* q = allowed.data() + size_t(j) * size_t(allowedStride);
        const uint8_t* g = gaps.data() + size_t(j) * size_t(gapsStride);
        // A row read from the same values as the one above gives the same flags.
        const auto same = [](const uint8_t* row, int32_t stride) {
            return stride == 0 || std::memcmp(row, row - stride, size_t(stride)) == 0;
        };
        if (j > 0 && same(b, linesStride) && same(q, allowedStride) && same(g, gapsStride)) {
            std::memcpy(line, line - tileSide, size_t(w));
            t.keyFirst[j] = q[0];
            t.keyLast[j] = q[w - 1];
            continue;
        }
        gapMarkFinal(b, q, g, w, regionValue_, line);
        gapMarkRunStarts<true>(line, w, finalRegion, finalRegionRight, finalRegionLeft, q, scratch_[1]);
        gapMarkRunStarts<false>(line, w, finalGap, finalGapRight, finalGapLeft, nullptr, scratch_[1]);
        t.keyFirst[j] = q[0];
        t.keyLast[j] = q[w - 1];
    }
}

// Sets x0..x1 (inclusive) of row y of filled to 255, a tile at a time; a tile that already
// reads 255 everywhere is left as it is.
void CGapClosingFill::writeSpan(CImageTile<CImage8>& filled, std::vector<uint8_t>& touched, int32_t x0, int32_t x1,
                                int32_t y)
{
    const int32_t tileRow = y >> tileShift;
    for (int32_t x = x0; x <= x1;) {
        const int32_t col = x >> tileShift;
        const int32_t end = (col + 1) * tileSide - 1 < x1 ? (col + 1) * tileSide - 1 : x1;
        uint8_t fill = 0;
        CImage8* target = filled.ownTileAndFill(col, tileRow, fill);
        if (!target && fill != 255)
            target = filled.tileForWrite(col, tileRow);
        if (target) {
            std::memset(target->pixels + size_t(y & tileMask) * size_t(target->stride) + size_t(x & tileMask), 255,
                        size_t(end - x + 1));
            touched[size_t(tileRow) * size_t(tilesX_) + size_t(col)] = 1;
        }
        x = end + 1;
    }
}

// The seeds a scan over the filled pixels from..to (in the step's direction) queues in the rows
// beside it, in the order of the pixels, above before below.
void CGapClosingFill::emitSeeds(const TGapScanRule& rule, CRow& above, CRow& below, bool hasAbove, bool hasBelow,
                                int32_t from, int32_t to, int32_t step)
{
    const uint8_t start = step > 0 ? rule.startRight : rule.startLeft;
    const uint64_t startBytes = gapEveryByte * start;
    const int32_t tileEdge = step > 0 ? 0 : tileMask;
    // The scan's first pixel starts a run in both rows wherever it may.
    if (hasAbove && (*above.at(from) & rule.seedable))
        seeds_.push_back({from, above.y});
    if (hasBelow && (*below.at(from) & rule.seedable))
        seeds_.push_back({from, below.y});
    int32_t px = from + step;
    while (step > 0 ? px <= to : px >= to) {
        const int32_t col = px >> tileShift;
        const int32_t base = col * tileSide;
        // A pixel the scan enters a tile by starts a run by the pixel it came from.
        if ((px & tileMask) == tileEdge) {
            const int32_t previous = px - step;
            for (CRow* row : {&above, &below}) {
                if (row == &above ? !hasAbove : !hasBelow)
                    continue;
                const uint8_t p = *row->at(previous);
                const uint8_t f = *row->at(px);
                if ((f & rule.seedable) && (!(p & rule.seedable) || (rule.keyed && row->key(px) != row->key(previous))))
                    seeds_.push_back({px, row->y});
            }
            px += step;
            continue;
        }
        const uint8_t* up = hasAbove ? above.line(col) : nullptr;
        const uint8_t* down = hasBelow ? below.line(col) : nullptr;
        const auto word = [](const uint8_t* line, int32_t i) {
            uint64_t w = 0;
            if (line)
                std::memcpy(&w, line + i, sizeof(w));
            return w;
        };
        if (step > 0) {
            const int32_t last = (to < base + tileMask ? to : base + tileMask) - base;
            int32_t i = px - base;
            for (; i <= last; ++i) {
                // Eight pixels at a time where neither row starts a run.
                if ((i & 7) == 0 && i + 7 <= last && ((word(up, i) | word(down, i)) & startBytes) == 0) {
                    i += 7;
                    continue;
                }
                if (up && (up[i] & start))
                    seeds_.push_back({base + i, above.y});
                if (down && (down[i] & start))
                    seeds_.push_back({base + i, below.y});
            }
            px = base + i;
        } else {
            const int32_t last = (to > base ? to : base) - base;
            int32_t i = px - base;
            for (; i >= last; --i) {
                if ((i & 7) == 7 && i - 7 >= last && ((word(up, i - 7) | word(down, i - 7)) & startBytes) == 0) {
                    i -= 7;
                    continue;
                }
                if (up && (up[i] & start))
                    seeds_.push_back({base + i, above.y});
                if (down && (down[i] & start))
                    seeds_.push_back({base + i, below.y});
            }
            px = base + i;
        }
    }
}

// The first pixel from x in the step's direction, within [left_, right_), that lacks the run bit
// (left_ - 1 or right_ when none does).
int32_t CGapClosingFill::runEnd(CRow& row, uint8_t run, int32_t x, int32_t step)
{
    const uint64_t runBytes = gapEveryByte * run;
    while (step > 0 ? x < right_ : x >= left_) {
        const int32_t col = x >> tileShift;
        const int32_t base = col * tileSide;
        const uint8_t* line = row.line(col);
        int32_t i = x - base;
        if (step > 0) {
            const int32_t end = (right_ < base + tileSide ? right_ : base + tileSide) - base;
            while (i < end) {
                uint64_t w = 0;
                if ((i & 7) == 0 && i + 8 <= end
                    && (std::memcpy(&w, line + i, sizeof(w)), (w & runBytes) == runBytes)) {
                    i += 8;
                    continue;
                }
                if (!(line[i] & run))
                    return base + i;
                ++i;
            }
        } else {
            const int32_t end = (left_ > base ? left_ : base) - base;
            while (i >= end) {
                uint64_t w = 0;
                if ((i & 7) == 7 && i - 7 >= end
                    && (std::memcpy(&w, line + i - 7, sizeof(w)), (w & runBytes) == runBytes)) {
                    i -= 8;
                    continue;
                }
                if (!(line[i] & run))
                    return base + i;
                --i;
            }
        }
        x = base + i;
    }
    return x;
}

// The scanline fill over the queued seeds, front to back: each seed not yet filled and within the
// rows is scanned left and then right, the pixels beside the scans are queued by the rule, the
// pixels scanned are filled, and a stop with the rule's stop bit is recorded.
void CGapClosingFill::scan(const TGapScanRule& rule, CImageTile<CImage8>& filled, std::vector<uint8_t>& touched,
                           std::vector<TGapSeed>* stops)
{
    for (size_t i = 0; i < seeds_.size(); ++i) {
        const TGapSeed s = seeds_[i];
        if (s.y < top_ || s.y >= bottom_ || filled.getPixel8(s.x, s.y) != 0)
            continue;
        CRow row(*this, rule.finalPlane, s.y);
        CRow above(*this, rule.finalPlane, s.y - 1);
        CRow below(*this, rule.finalPlane, s.y + 1);
        const bool hasAbove = s.y > 0;
        const bool hasBelow = s.y + 1 < height_;
        int32_t px = runEnd(row, rule.run, s.x, -1);
        if (px >= left_ && (*row.at(px) & rule.stop) && stops)
            stops->push_back({px, s.y});
        const int32_t leftmost = px + 1;
        if (leftmost <= s.x)
            emitSeeds(rule, above, below, hasAbove, hasBelow, s.x, leftmost, -1);
        px = runEnd(row, rule.run, s.x, 1);
        if (px < right_ && (*row.at(px) & rule.stop) && stops)
            stops->push_back({px, s.y});
        const int32_t rightmost = px - 1;
        if (rightmost >= s.x)
            emitSeeds(rule, above, below, hasAbove, hasBelow, s.x, rightmost, 1);
        if (leftmost <= rightmost)
            writeSpan(filled, touched, leftmost, rightmost, s.y);
        if (rule.besideSeeds) {
            for (const int32_t end : {leftmost, rightmost}) {
                if (leftmost > rightmost)
                    break;
                if (hasAbove && (*above.at(end) & rule.seedable))
                    seeds_.push_back({end, s.y - 1});
                if (hasBelow && (*below.at(end) & rule.seedable))
                    seeds_.push_back({end, s.y + 1});
            }
        }
    }
}

void CGapClosingFill::run(int32_t x, int32_t y, const TRect* clip, CImageTile<CImage8>& out)
{
    // The area: the closed lines within 1 of their value at the seed, around it.
    areaSeed_ = closedAt(x, y);
    area_.resize(width_, height_);
    std::vector<uint8_t> areaTouched(tiles_.size(), 0);
    left_ = 0;
    right_ = width_;
    top_ = 0;
    bottom_ = height_;
    seeds_.assign(1, {x, y});
    {
        const CGapStepTiming timing(TGapStep::area);
        scan(gapAreaRule, area_, areaTouched, nullptr);
    }
    const int32_t tilesY = boundary_.tilesY();
    for (int32_t row = 0; row < tilesY; ++row)
        for (int32_t col = 0; col < tilesX_; ++col) {
            if (!areaTouched[size_t(row) * size_t(tilesX_) + size_t(col)])
                continue;
            for (int32_t r = row - 1; r <= row + 1; ++r)
                for (int32_t c = col - 1; c <= col + 1; ++c)
                    if (r >= 0 && r < tilesY && c >= 0 && c < tilesX_)
                        near_[size_t(r) * size_t(tilesX_) + size_t(c)] = 1;
        }
    for (std::unique_ptr<TGapTile>& t : tiles_)
        if (t)
            t->area.reset();

    // The final fill, within the clip.
    TRect bounds(0, 0, width_, height_);
    if (clip)
        intersectRect(bounds, bounds, *clip);
    if (!bounds.contains(x, y))
        return;
    left_ = bounds.x;
    right_ = bounds.x + bounds.w;
    top_ = bounds.y;
    bottom_ = bounds.y + bounds.h;
    regionValue_ = boundary_.getPixel8(x, y);
    // The fill goes into out itself when it has the boundary's size; otherwise into a mask of
    // that size holding out's pixels, stored back into out within its size.
    const bool direct = out.width() == width_ && out.height() == height_;
    CImageTile<CImage8> own;
    if (!direct)
        own.resize(width_, height_);
    CImageTile<CImage8>& filled = direct ? out : own;
    const int32_t sharedX = tilesX_ < out.tilesX() ? tilesX_ : out.tilesX();
    const int32_t sharedY = tilesY < out.tilesY() ? tilesY : out.tilesY();
    if (!direct)
        gapCopyTiles(out, own, sharedX, sharedY, nullptr);
    std::vector<uint8_t> touched(tiles_.size(), 0);
    std::vector<TGapSeed> stops;
    seeds_.assign(1, {x, y});
    {
        const CGapStepTiming timing(TGapStep::fill);
        scan(gapFirstRule, filled, touched, &stops);
        seeds_ = std::move(stops);
        scan(gapSecondRule, filled, touched, nullptr);
    }
    if (!direct)
        gapCopyTiles(own, out, sharedX, sharedY, &touched);
}

} // namespace

bool fillClosingGaps(const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t x, int32_t y, int32_t level,
                     const TRect* clip)
{
    if (level < 1 || x < 0 || y < 0 || x >= boundary.width() || y >= boundary.height())
        return false;
    const CGapFillTiming timing;
    if (!fillClosingGapsBinary(boundary, out, x, y, level, clip))
        CGapClosingFill(boundary, level).run(x, y, clip, out);
    return true;
}

} // namespace tolv
