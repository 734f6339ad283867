#include "engine/mask/gap_closing_fill.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/profiler.h"
#include "engine/geometry/rect.h"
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
constexpr uint8_t finalRun = 1;   // the seed's boundary value, allowed and no gap: filled by the first phase
constexpr uint8_t finalStop = 2;  // the seed's boundary value and allowed, but a gap: a scan stops and records it
constexpr uint8_t finalRegion = 4; // the seed's boundary value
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

constexpr TGapScanRule gapAreaRule {areaOpen, 0, areaOpen, areaOpenRight, areaOpenLeft, false, false, false};
constexpr TGapScanRule gapFirstRule {finalRun,         finalStop,       finalRegion, finalRegionRight,
                                     finalRegionLeft,  true,            true,        true};
constexpr TGapScanRule gapSecondRule {finalGap, 0, finalGap, finalGapRight, finalGapLeft, false, false, true};

// The engine stopwatch's slots of the steps; the timings have no effect.
enum class TGapStep : int32_t { closing = 25, area = 27, allowed = 28, fill = 29, gaps = 30 };

class CGapStepTiming {
public:
    explicit CGapStepTiming(TGapStep step)
        : slot_(int32_t(step))
    {
        CProfiler::instance().start(slot_);
    }
    ~CGapStepTiming() { CProfiler::instance().stop(slot_); }
    CGapStepTiming(const CGapStepTiming&) = delete;
    CGapStepTiming& operator=(const CGapStepTiming&) = delete;

private:
    int32_t slot_;
};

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
    std::unique_ptr<uint8_t[]> area;
    std::unique_ptr<uint8_t[]> final;
    // The allowed values of the tile's first and last columns, row by row.
    uint8_t keyFirst[tileSide] = {};
    uint8_t keyLast[tileSide] = {};
};

class CGapClosingFill {
public:
    CGapClosingFill(const CImageTile<CImage8>& boundary, int32_t level)
        : boundary_(boundary)
        , level_(level)
        , width_(boundary.width())
        , height_(boundary.height())
        , tilesX_(boundary.tilesX())
        , tiles_(size_t(boundary.tilesX()) * size_t(boundary.tilesY()))
        , near_(tiles_.size(), 0)
        , lines_(boundary, nullptr)
        , gapLines_(boundary, &near_)
    {
    }

    void run(int32_t x, int32_t y, const TRect* clip, CImageTile<CImage8>& out);

private:
    // A view of one row of a plane that keeps the tile it last read.
    class CRow {
    public:
        CRow(CGapClosingFill& fill, bool finalPlane, int32_t row)
            : y(row), fill_(fill), finalPlane_(finalPlane)
        {
        }
        const int32_t y;

        const uint8_t* at(int32_t x)
        {
            if ((x >> tileShift) != col_) {
                col_ = x >> tileShift;
                line_ = fill_.plane(finalPlane_, col_, y >> tileShift) + size_t(y & tileMask) * tileSide;
            }
            return line_ + (x & tileMask);
        }
        uint64_t word(int32_t x)
        {
            uint64_t w = 0;
            std::memcpy(&w, at(x), sizeof(w));
            return w;
        }
        uint8_t key(int32_t x)
        {
            const TGapTile& t = fill_.tile(x >> tileShift, y >> tileShift);
            return (x & tileMask) == 0 ? t.keyFirst[y & tileMask] : t.keyLast[y & tileMask];
        }

    private:
        CGapClosingFill& fill_;
        bool finalPlane_;
        int32_t col_ = -1;
        const uint8_t* line_ = nullptr;
    };

    TPixelBox tileBox(int32_t col, int32_t row) const
    {
        return TPixelBox {col * tileSide, row * tileSide, (col + 1) * tileSide, (row + 1) * tileSide}.meet(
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
    const uint8_t* plane(bool finalPlane, int32_t col, int32_t row);
    void buildArea(TGapTile& t, int32_t col, int32_t row);
    void buildFinal(TGapTile& t, int32_t col, int32_t row);
    void writeSpan(CImageTile<CImage8>& filled, std::vector<uint8_t>& touched, int32_t x0, int32_t x1, int32_t y);
    void emitSeeds(const TGapScanRule& rule, CRow& above, CRow& below, bool hasAbove, bool hasBelow, int32_t from,
                   int32_t to, int32_t step);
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
    CMaskBoxClosing gapLines_;
    CImageTile<CImage8> area_;
    uint8_t areaSeed_ = 0;
    uint8_t regionValue_ = 0;
    // Columns [left_, right_) and rows [top_, bottom_) of the scans.
    int32_t left_ = 0;
    int32_t right_ = 0;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
    std::vector<TGapSeed> seeds_;
    std::vector<uint8_t> scratch_[4];
};

TGapTile& CGapClosingFill::closedTile(int32_t col, int32_t row)
{
    TGapTile& t = tile(col, row);
    if (!t.closedReady) {
        const CGapStepTiming timing(TGapStep::closing);
        t.closedReady = true;
        t.closedUniform =
            lines_.close(tileBox(col, row).grown(1).meet({0, 0, width_, height_}), level_, level_ - 1, t.closed,
                         t.closedValue);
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

const uint8_t* CGapClosingFill::plane(bool finalPlane, int32_t col, int32_t row)
{
    TGapTile& t = tile(col, row);
    if (finalPlane) {
        if (!t.final)
            buildFinal(t, col, row);
        return t.final.get();
    }
    if (!t.area)
        buildArea(t, col, row);
    return t.area.get();
}

void CGapClosingFill::buildArea(TGapTile& t, int32_t col, int32_t row)
{
    closedTile(col, row);
    t.area.reset(new uint8_t[gapTileArea]());
    const TPixelBox box = tileBox(col, row);
    const TPixelBox ring = box.grown(1).meet({0, 0, width_, height_});
    const int32_t g = areaSeed_;
    const auto open = [g](int32_t v) { return v == g || (v > g ? v - g : g - v) <= 1; };
    for (int32_t j = 0; j < box.height(); ++j) {
        uint8_t* line = t.area.get() + size_t(j) * tileSide;
        const uint8_t* closed =
            t.closedUniform ? nullptr
                            : t.closed.data() + size_t(box.y0 + j - ring.y0) * size_t(ring.width()) + size_t(box.x0 - ring.x0);
        for (int32_t i = 0; i < box.width(); ++i)
            line[i] = open(closed ? closed[i] : t.closedValue) ? areaOpen : 0;
        for (int32_t i = 0; i < box.width(); ++i) {
            if (!(line[i] & areaOpen))
                continue;
            if (i == 0 || !(line[i - 1] & areaOpen))
                line[i] |= areaOpenRight;
            if (i + 1 == box.width() || !(line[i + 1] & areaOpen))
                line[i] |= areaOpenLeft;
        }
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
    std::unique_ptr<CGapStepTiming> timing = std::make_unique<CGapStepTiming>(TGapStep::allowed);
    // Allowed: the closed lines or the area, then the smallest value of the 3 x 3 square
    // within the canvas.
    std::vector<uint8_t>& joined = scratch_[0];
    joined.resize(size_t(rw) * size_t(rh));
    readMaskBox(area_, ring, joined.data());
    for (size_t i = 0; i < joined.size(); ++i)
        joined[i] = uint8_t(joined[i] | (t.closedUniform ? t.closedValue : t.closed[i]));
    std::vector<uint8_t>& across = scratch_[1];
    across.resize(size_t(h + 2) * size_t(w));
    const int32_t firstRow = box.y0 - 1 < ring.y0 ? 0 : -1;
    const int32_t lastRow = box.y1 + 1 > ring.y1 ? h : h + 1;
    for (int32_t j = firstRow; j < lastRow; ++j) {
        const uint8_t* in = joined.data() + size_t(box.y0 + j - ring.y0) * size_t(rw);
        uint8_t* o = across.data() + size_t(j + 1) * size_t(w);
        for (int32_t i = 0; i < w; ++i) {
            const int32_t x = box.x0 + i - ring.x0;
            uint8_t v = in[x];
            if (x > 0 && in[x - 1] < v)
                v = in[x - 1];
            if (x + 1 < rw && in[x + 1] < v)
                v = in[x + 1];
            o[i] = v;
        }
    }
    std::vector<uint8_t>& allowed = scratch_[2];
    allowed.resize(size_t(w) * size_t(h));
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* mid = across.data() + size_t(j + 1) * size_t(w);
        const uint8_t* up = j > firstRow ? mid - w : mid;
        const uint8_t* down = j + 1 < lastRow ? mid + w : mid;
        uint8_t* o = allowed.data() + size_t(j) * size_t(w);
        for (int32_t i = 0; i < w; ++i) {
            uint8_t v = mid[i] < up[i] ? mid[i] : up[i];
            o[i] = v < down[i] ? v : down[i];
        }
    }
    // Gaps: the lines of the tiles near the area closed by 2, less the lines.
    timing = std::make_unique<CGapStepTiming>(TGapStep::gaps);
    std::vector<uint8_t>& gaps = scratch_[3];
    uint8_t gapsUniform = 0;
    const bool gapsAlike = gapLines_.close(box, 2, 2, gaps, gapsUniform);
    std::vector<uint8_t> lines(size_t(w) * size_t(h));
    readMaskBox(boundary_, box, lines.data());

    t.final.reset(new uint8_t[gapTileArea]());
    const uint8_t a = regionValue_;
    for (int32_t j = 0; j < h; ++j) {
        uint8_t* line = t.final.get() + size_t(j) * tileSide;
        const uint8_t* b = lines.data() + size_t(j) * size_t(w);
        const uint8_t* q = allowed.data() + size_t(j) * size_t(w);
        for (int32_t i = 0; i < w; ++i) {
            const uint8_t closedGap = gapsAlike ? gapsUniform : gaps[size_t(j) * size_t(w) + size_t(i)];
            const uint8_t gap = closedGap > b[i] ? uint8_t(closedGap - b[i]) : 0;
            const bool region = b[i] == a;
            const bool belongs = region && q[i] != 0;
            uint8_t f = 0;
            if (belongs)
                f |= gap == 0 ? finalRun : finalStop;
            if (region)
                f |= finalRegion;
            if (gap == 255)
                f |= finalGap;
            line[i] = f;
        }
        for (int32_t i = 0; i < w; ++i) {
            const uint8_t f = line[i];
            if (f & finalRegion) {
                if (i == 0 || !(line[i - 1] & finalRegion) || q[i - 1] != q[i])
                    line[i] |= finalRegionRight;
                if (i + 1 == w || !(line[i + 1] & finalRegion) || q[i + 1] != q[i])
                    line[i] |= finalRegionLeft;
            }
            if (f & finalGap) {
                if (i == 0 || !(line[i - 1] & finalGap))
                    line[i] |= finalGapRight;
                if (i + 1 == w || !(line[i + 1] & finalGap))
                    line[i] |= finalGapLeft;
            }
        }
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
    for (int32_t px = from; step > 0 ? px <= to : px >= to; px += step) {
        if (px != from) {
            // Eight pixels at a time where neither row starts a run; a tile's edge column is
            // looked at alone, since its run start depends on the tile beside it.
            if (step > 0 && (px & 7) == 0 && px + 7 <= to && (px & tileMask) != 0) {
                const uint64_t any = (hasAbove ? above.word(px) : 0) | (hasBelow ? below.word(px) : 0);
                if ((any & startBytes) == 0) {
                    px += 7;
                    continue;
                }
            } else if (step < 0 && (px & 7) == 7 && px - 7 >= to && (px & tileMask) != tileMask) {
                const uint64_t any = (hasAbove ? above.word(px - 7) : 0) | (hasBelow ? below.word(px - 7) : 0);
                if ((any & startBytes) == 0) {
                    px -= 7;
                    continue;
                }
            }
        }
        for (int32_t side = 0; side < 2; ++side) {
            if (side == 0 ? !hasAbove : !hasBelow)
                continue;
            CRow& row = side == 0 ? above : below;
            const uint8_t f = *row.at(px);
            bool seed = false;
            if (px == from) {
                seed = (f & rule.seedable) != 0;
            } else if ((px & tileMask) == tileEdge) {
                const int32_t previous = px - step;
                const uint8_t p = *row.at(previous);
                seed = (f & rule.seedable) && (!(p & rule.seedable) || (rule.keyed && row.key(px) != row.key(previous)));
            } else {
                seed = (f & start) != 0;
            }
            if (seed)
                seeds_.push_back({px, row.y});
        }
    }
}

// The scanline fill over the queued seeds, front to back: each seed not yet filled and within the
// rows is scanned left and then right, the pixels beside the scans are queued by the rule, the
// pixels scanned are filled, and a stop with the rule's stop bit is recorded.
void CGapClosingFill::scan(const TGapScanRule& rule, CImageTile<CImage8>& filled, std::vector<uint8_t>& touched,
                           std::vector<TGapSeed>* stops)
{
    const uint64_t runBytes = gapEveryByte * rule.run;
    for (size_t i = 0; i < seeds_.size(); ++i) {
        const TGapSeed s = seeds_[i];
        if (s.y < top_ || s.y >= bottom_ || filled.getPixel8(s.x, s.y) != 0)
            continue;
        CRow row(*this, rule.finalPlane, s.y);
        CRow above(*this, rule.finalPlane, s.y - 1);
        CRow below(*this, rule.finalPlane, s.y + 1);
        const bool hasAbove = s.y > 0;
        const bool hasBelow = s.y + 1 < height_;
        int32_t px = s.x;
        while (px >= left_) {
            if ((px & 7) == 7 && px - 7 >= left_ && (row.word(px - 7) & runBytes) == runBytes) {
                px -= 8;
                continue;
            }
            const uint8_t f = *row.at(px);
            if (!(f & rule.run)) {
                if ((f & rule.stop) && stops)
                    stops->push_back({px, s.y});
                break;
            }
            --px;
        }
        const int32_t leftmost = px + 1;
        if (leftmost <= s.x)
            emitSeeds(rule, above, below, hasAbove, hasBelow, s.x, leftmost, -1);
        px = s.x;
        while (px < right_) {
            if ((px & 7) == 0 && px + 8 <= right_ && (row.word(px) & runBytes) == runBytes) {
                px += 8;
                continue;
            }
            const uint8_t f = *row.at(px);
            if (!(f & rule.run)) {
                if ((f & rule.stop) && stops)
                    stops->push_back({px, s.y});
                break;
            }
            ++px;
        }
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
    CImageTile<CImage8> filled;
    filled.resize(width_, height_);
    const int32_t sharedX = tilesX_ < out.tilesX() ? tilesX_ : out.tilesX();
    const int32_t sharedY = tilesY < out.tilesY() ? tilesY : out.tilesY();
    for (int32_t row = 0; row < sharedY; ++row)
        for (int32_t col = 0; col < sharedX; ++col) {
            uint8_t fill = 0;
            const CImage8* source = out.tileAndFill(col, row, fill);
            if (!source) {
                if (fill != 0)
                    filled.setTileFill(col, row, fill);
                continue;
            }
            CImage8* copy = filled.tileForOverwrite(col, row);
            if (copy)
                for (int32_t j = 0; j < tileSide; ++j)
                    std::memcpy(copy->pixels + size_t(j) * size_t(copy->stride),
                                source->pixels + size_t(j) * size_t(source->stride), size_t(tileSide));
        }
    std::vector<uint8_t> touched(tiles_.size(), 0);
    std::vector<TGapSeed> stops;
    seeds_.assign(1, {x, y});
    {
        const CGapStepTiming timing(TGapStep::fill);
        scan(gapFirstRule, filled, touched, &stops);
        seeds_ = std::move(stops);
        scan(gapSecondRule, filled, touched, nullptr);
    }

    for (int32_t row = 0; row < sharedY; ++row)
        for (int32_t col = 0; col < sharedX; ++col) {
            if (!touched[size_t(row) * size_t(tilesX_) + size_t(col)])
                continue;
            uint8_t fill = 0;
            const CImage8* source = filled.tileAndFill(col, row, fill);
            if (!source) {
                out.setTileFill(col, row, fill);
                continue;
            }
            CImage8* copy = out.tileForOverwrite(col, row);
            if (copy)
                for (int32_t j = 0; j < tileSide; ++j)
                    std::memcpy(copy->pixels + size_t(j) * size_t(copy->stride),
                                source->pixels + size_t(j) * size_t(source->stride), size_t(tileSide));
        }
}

} // namespace

bool fillClosingGaps(const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t x, int32_t y,
                     int32_t level, const TRect* clip)
{
    if (level < 1 || x < 0 || y < 0 || x >= boundary.width() || y >= boundary.height())
        return false;
    CGapClosingFill(boundary, level).run(x, y, clip, out);
    return true;
}

} // namespace tolv
