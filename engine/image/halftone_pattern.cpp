/*
 * Builds halftone screens of dots or lines and answers whether a pixel is ink at a level. build
 * draws one 1-bit cell per level, computeLevelTables groups levels whose cells hold equally many
 * pixels, and a Bayer value per screen cell dithers between neighbouring groups.
 * prepareRowSampling then flattens these choices into tables and, where possible, into one
 * threshold per pixel of the repeat. sample works from the cells directly, while sampleRow uses
 * the fastest table available, so both paths have to make the same choice.
 */
#include "engine/image/halftone_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

#include "engine/base/numeric.h"
#include "engine/geometry/disk_param.h"
#include "engine/rows/pixel_traits.h"

namespace tolv {

namespace {

// Row-major 8 x 8 ordered-dither matrix holding each value 0..63 once. levelFraction is on the
// same scale: a fraction f above 0 takes the upper cell for thresholds 0..f, that is in f + 1 of
// 64 cases.
constexpr int32_t halftoneBayer[64] = {
    0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
    6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
    49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21,
};

// Candidate disks of the large-dot construction.
constexpr int32_t halftoneDiskCandidates = 1024;

// Cell side for a screen period in pixels, halves rounded away from zero, kept within
// 2..maxCellSide (a period that is not a number gives the smallest cell).
int32_t halftoneCellSide(double period)
{
    const double n = std::round(period);
    if (!(n >= 2.0))
        return 2;
    if (n > CHalftonePattern::maxCellSide)
        return CHalftonePattern::maxCellSide;
    return static_cast<int32_t>(n);
}

int32_t halftoneSetPixels(const CImage1& cell)
{
    int32_t count = 0;
    for (int32_t y = 0; y < cell.height; ++y) {
        const uint8_t* row = cell.rowRead(y);
        if (!row)
            continue;
        for (int32_t x = 0; x < cell.width; ++x)
            count += TPixel1Traits::read(row, x);
    }
    return count;
}

// Whole bytes are flipped, so unused bits past the width change too. That does no harm to the
// counting and sampling here, which read only x below the width.
void halftoneInvertCell(CImage1& cell)
{
    for (int32_t y = 0; y < cell.height; ++y)
        if (uint8_t* row = cell.rowWrite(y))
            for (int32_t i = 0; i < cell.stride; ++i)
                row[i] = uint8_t(~row[i]);
}

// An empty n x n cell holding the first count pixels of order (row-major indices).
void halftoneCellFromOrder(CImage1& cell, int32_t n, const std::vector<int32_t>& order, size_t count)
{
    cell.resize(n, n);
    cell.fill(0);
    count = std::min(count, order.size());
    for (size_t k = 0; k < count; ++k)
        cell.setPixel(order[k] % n, order[k] / n, 1);
}

double halftoneDiskRadius(int32_t k, int32_t n)
{
    // The largest radius is 1.1 times the cell's half diagonal, for example 15.56 against 14.14 at
    // n = 20, so the candidates run from nothing to past the corners.
    return k / 1023.0 * 0.5 * std::sqrt(2.0) * 1.1 * n;
}

} // namespace

CHalftonePattern::CHalftonePattern()
{
    std::memcpy(bayer, halftoneBayer, sizeof(bayer));
}

// Delegates to the default constructor because assign does not copy bayer.
CHalftonePattern::CHalftonePattern(const CHalftonePattern& other) : CHalftonePattern()
{
    assign(other);
}

CHalftonePattern& CHalftonePattern::operator=(const CHalftonePattern& other)
{
    return copy(other);
}

CHalftonePattern::~CHalftonePattern()
{
    freeCells();
}

void CHalftonePattern::freeCells()
{
    masterCells.reset();
    levelCells.reset();
    // cellRows points into the pixels of levelCells, so the flag must fall together with the
    // cells; sampleRow follows those pointers only while it is set.
    uniformCells = false;
    thresholds.clear();
}

void CHalftonePattern::allocateCells()
{
    freeCells();
    masterCells.reset(new (std::nothrow) CImage1[256]);
    levelCells.reset(new (std::nothrow) CImage1[256]);
    // Either both arrays exist or neither does. Without them cellBit reads every stored cell as
    // clear.
    if (!masterCells || !levelCells)
        freeCells();
}

const CImage1* CHalftonePattern::masterCell(int32_t index) const
{
    return masterCells && index >= 0 && index < 256 ? &masterCells[index] : nullptr;
}

const CImage1* CHalftonePattern::levelCell(int32_t index) const
{
    return levelCells && index >= 0 && index < 256 ? &levelCells[index] : nullptr;
}

void CHalftonePattern::assign(const CHalftonePattern& other)
{
    if (this == &other)
        return;
    mode = other.mode;
    cellWidth = other.cellWidth;
    cellHeight = other.cellHeight;
    if (!other.masterCells || !other.levelCells) {
        freeCells();
    } else {
        if (!masterCells || !levelCells)
            allocateCells();
        if (masterCells && levelCells)
            for (int32_t i = 0; i < 256; ++i) {
                masterCells[i].copyFrom(other.masterCells[i]);
                levelCells[i].copyFrom(other.levelCells[i]);
            }
    }
    std::memcpy(lowerLevel, other.lowerLevel, sizeof(lowerLevel));
    std::memcpy(upperLevel, other.upperLevel, sizeof(upperLevel));
    std::memcpy(levelFraction, other.levelFraction, sizeof(levelFraction));
    // The row tables are rebuilt, not copied, since cellRows has to point at this object's own
    // cells. This comes last because it reads the mode, cell size and level tables set above.
    prepareRowSampling();
}

CHalftonePattern& CHalftonePattern::copy(const CHalftonePattern& other)
{
    assign(other);
    return *this;
}

void CHalftonePattern::build(int32_t newMode, double frequency, int32_t resolution, CWorkCancel* cancel)
{
    mode = newMode;
    freeCells();
    allocateCells();
    if (masterCells && levelCells) {
        // The distance between dots in pixels: 600 dots per inch at 60 lines per inch give 10. In
        // the circle mode dots sit on every other screen cell, like one colour of a chessboard, so
        // neighbours are a cell diagonal apart. The side is therefore 10 / sqrt(2), rounded to 7,
        // while line cells keep 10.
        const double period = resolution / frequency;
        if (mode == modeCircle)
            buildCircle(halftoneCellSide(period / std::sqrt(2.0)), cancel);
        else if (mode == modeXLine)
            buildLines(halftoneCellSide(period), false);
        else if (mode == modeYLine)
            buildLines(halftoneCellSide(period), true);
    }
    cellWidth = levelCells ? levelCells[0].width : 1;
    cellHeight = levelCells ? levelCells[0].height : 1;
    prepareRowSampling();
}

void CHalftonePattern::buildCircle(int32_t n, CWorkCancel* cancel)
{
    n = std::max(n, 2);
    // Sides up to 15 count as small. buildSmallDots fills all 256 master cells, buildLargeDots
    // only 0..127, so the upper levels of a large cell are derived by inversion below.
    const bool small = n * n < 256;
    if (small)
        buildSmallDots(n);
    else
        buildLargeDots(n, cancel);
    for (int32_t i = 0; i < 256; ++i) {
        if (i < 128 || small) {
            levelCells[i].copyFrom(masterCells[i]);
        } else {
            // The mirrored index makes the gaps close as the level rises: level 128 inverts the
            // largest disk, and level 255 inverts master cell 0, the one nearest to empty.
            levelCells[i].copyFrom(masterCells[255 - i]);
            halftoneInvertCell(levelCells[i]);
        }
    }
    computeLevelTables();
}

// Dots grow pixel by pixel: from the cell centre outward for the lower half of the levels
// (master cells 0..127), from the corners inward for the upper half (128..255).
void CHalftonePattern::buildSmallDots(int32_t n)
{
    const int32_t b = n * n;
    std::vector<double> distance(static_cast<size_t>(b));
    const double half = n / 2.0;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const double dx = x + 0.5 - half;
            const double dy = y + 0.5 - half;
            distance[static_cast<size_t>(y * n + x)] = dx * dx + dy * dy;
        }
    std::vector<int32_t> order(static_cast<size_t>(b));
    std::iota(order.begin(), order.end(), 0);
    // Stable sorts keep row-major order among equal distances.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t c) { return distance[size_t(a)] < distance[size_t(c)]; });
    // Level i takes i / 128 of the pixels, truncated: with n = 7, level 64 sets 24 of 49 and level
    // 127 sets 48. No level here fills the cell; a full one comes from cellInk when the pattern is
    // sampled.
    for (int32_t i = 0; i < 128; ++i)
        halftoneCellFromOrder(masterCells[i], n, order, static_cast<size_t>(i * b / 128));

    // Sorting the already sorted list again still leaves equal distances in row-major order. The
    // upper half starts over from an empty cell, because it draws the gaps between the dots and
    // not the dots themselves.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t c) { return distance[size_t(a)] > distance[size_t(c)]; });
    order.erase(std::remove_if(order.begin(), order.end(), [&](int32_t p) { return distance[size_t(p)] == 0.0; }),
                order.end());
    for (int32_t i = 0; i < 128; ++i)
        halftoneCellFromOrder(masterCells[128 + i], n, order, static_cast<size_t>(i * b / 128));
}

// Cells of 256 pixels and more take drawn disks: of 1024 radii, each level 0..127 takes the first
// whose coverage comes nearest to level / 127.
void CHalftonePattern::buildLargeDots(int32_t n, CWorkCancel* cancel)
{
    TDiskParam param;
    param.value = 1;
    param.samples = 20;
    param.stepX = 1;
    param.stepY = 1;
    // The two offsets differ, so the disk is not symmetric about the cell centre and pixels facing
    // each other need not be taken in at the same radius.
    const double centreX = n / 2.0 + 0.25;
    const double centreY = n / 2.0 + 1.0 / 6.0;
    const double area = static_cast<double>(n) * n;

    std::vector<double> coverage(halftoneDiskCandidates);
    CImage1 work(n, n);
    // A cancel ends the loops but not the build: remaining master cells stay as allocated, and the
    // level cells and tables are still derived from them. Cell sizes may then differ, which
    // prepareRowSampling checks for and cellBit's bounds test tolerates.
    for (int32_t k = 0; k < halftoneDiskCandidates && !workCancelled(cancel); ++k) {
        work.fill(0);
        work.drawDisk(centreX, centreY, halftoneDiskRadius(k, n), param);
        coverage[size_t(k)] = halftoneSetPixels(work) / area;
    }
    for (int32_t i = 0; i < 128 && !workCancelled(cancel); ++i) {
        const double target = i / 127.0;
        int32_t best = 0;
        double bestDiff = std::fabs(coverage[0] - target);
        for (int32_t k = 1; k < halftoneDiskCandidates; ++k) {
            const double diff = std::fabs(coverage[size_t(k)] - target);
            if (diff < bestDiff) {
                bestDiff = diff;
                best = k;
            }
        }
        CImage1& cell = masterCells[i];
        cell.resize(n, n);
        cell.fill(0);
        cell.drawDisk(centreX, centreY, halftoneDiskRadius(best, n), param);
    }
}

// Level i sets the first trunc(100 i / 256) + 1 percent-steps of the cell's pixels, walking rows
// (horizontal lines growing downward) or columns (vertical lines growing rightward).
void CHalftonePattern::buildLines(int32_t n, bool columns)
{
    const int32_t m = std::max(n, 2);
    const int32_t area = m * m;
    for (int32_t i = 0; i < 256; ++i) {
        CImage1& cell = levelCells[i];
        cell.resize(m, m);
        cell.fill(0);
        if (i < 1)
            continue;
        // With m = 10, level 128 gives limit 50 and sets pixels 0..50, which is five full lines
        // and one pixel of the sixth. Level 1 gives limit 0 and still sets the first pixel.
        const int32_t limit = 100 * i / 256;
        for (int32_t a = 0; a < area && 100 * a / area <= limit; ++a) {
            const int32_t along = a % m;
            const int32_t across = a / m;
            if (columns)
                cell.setPixel(across, along, 1);
            else
                cell.setPixel(along, across, 1);
        }
    }
    levelCells[255].fill(1);
    computeLevelTables();
}

// Splits the levels into runs of equal pixel count and records for each level how far it lies
// between its run's cell and the next run's. With 7 x 7 dots, levels 0..2 are all empty and level
// 3 has one pixel, so levels 0, 1 and 2 get the fractions 0, 21 and 42 of 64. A span of 1 or less
// gets -1, meaning that the level's own cell is used undithered.
void CHalftonePattern::computeLevelTables()
{
    int32_t count[256];
    for (int32_t i = 0; i < 256; ++i)
        count[i] = halftoneSetPixels(levelCells[i]);
    int32_t start = 0;
    // The extra step at 256 closes the last run, whose upper level is held at 255 to stay within
    // the cells.
    for (int32_t i = 1; i <= 256; ++i) {
        if (i < 256 && count[i] == count[start])
            continue;
        const int32_t next = i < 256 ? i : 255;
        for (int32_t j = start; j < i; ++j) {
            lowerLevel[j] = start;
            upperLevel[j] = next;
            const int32_t span = next - start;
            levelFraction[j] = span > 1 ? (j - start) * 64 / span : -1;
        }
        start = i;
    }
}

uint8_t CHalftonePattern::cellBit(int32_t index, int32_t rx, int32_t ry) const
{
    if (!levelCells)
        return 0;
    const CImage1& cell = levelCells[index];
    if (!cell.inside(rx, ry))
        return 0;
    const uint8_t* row = cell.rowRead(ry);
    return row ? TPixel1Traits::read(row, rx) : 0;
}

// Indices below cellClear name stored level cells; cellClear and cellInk stand for a screen cell
// that is clear or ink throughout and need no pixels of their own.
uint8_t CHalftonePattern::resolvedBit(int32_t index, int32_t rx, int32_t ry) const
{
    return index < cellClear ? cellBit(index, rx, ry) : (index == cellInk ? 1 : 0);
}

void CHalftonePattern::prepareRowSampling()
{
    thresholds.clear();
    uniformCells = levelCells != nullptr;
    // One size for all cells lets a single row offset serve every level. If any cell differs or
    // has no pixels, sampleRow falls back to sample.
    for (int32_t i = 0; uniformCells && i < 256; ++i)
        uniformCells =
            levelCells[i].width == cellWidth && levelCells[i].height == cellHeight && levelCells[i].pixels != nullptr;
    if (!uniformCells)
        return;
    const size_t cellBytes = size_t(levelCells[0].stride) * size_t(cellHeight);
    solidRows.assign(cellBytes, 0x00);
    // Only the added second half becomes 0xFF, giving one clear cell followed by one full cell.
    // The pointers into solidRows are taken after this, as growing the vector may move its
    // storage.
    solidRows.resize(2 * cellBytes, 0xFF);
    for (int32_t i = 0; i < 256; ++i)
        cellRows[i] = levelCells[i].pixels;
    cellRows[cellClear] = solidRows.data();
    cellRows[cellInk] = solidRows.data() + cellBytes;

    // Tabulates the decisions of cellIndexCircle and cellIndexPlain for both parities. A change to
    // either of those must be repeated here, or sampleRow and sample will disagree.
    for (int32_t odd = 0; odd < 2; ++odd)
        for (int32_t level = 0; level < 256; ++level) {
            TLevelChoice& c = levelChoice[odd][level];
            c = TLevelChoice();
            if (level == 0 || level == 255) {
                c.own = int16_t(level == 0 ? cellClear : cellInk);
                continue;
            }
            if (mode == modeCircle && (odd ? level < 128 : level >= 128)) {
                c.own = int16_t(odd ? cellClear : cellInk);
                continue;
            }
            const int32_t f = levelFraction[level];
            c.own = int16_t(level);
            if (f <= 0)
                continue;
            const int32_t up = upperLevel[level];
            c.fraction = int16_t(f);
            c.lower = int16_t(lowerLevel[level]);
            c.upper = int16_t(mode == modeCircle && (up == 128 || up == 255) ? cellInk : up);
        }
    prepareThresholds();
}

bool CHalftonePattern::cellThresholds(const int16_t* indices, uint8_t* out) const
{
    const ptrdiff_t stride = levelCells[0].stride;
    const int32_t area = cellWidth * cellHeight;
    // Walking down from level 255 (always ink), a pixel's least inking level follows each run of
    // levels that show one cell while the pixel is ink; once it shows clear it must stay clear.
    std::vector<uint8_t> inked(size_t(area), 1);
    int32_t level = 255;
    while (level >= 0) {
        const int32_t index = indices[level];
        int32_t low = level;
        while (low > 0 && indices[low - 1] == index)
            --low;
        const uint8_t* cell = cellRows[index];
        for (int32_t ry = 0, p = 0; ry < cellHeight; ++ry)
            for (int32_t rx = 0; rx < cellWidth; ++rx, ++p) {
                // Bit 0 of a byte is its leftmost pixel, so pixel 10 of a row is bit 2 of byte 1.
                const bool ink = (cell[ry * stride + (rx >> 3)] >> (rx & 7)) & 1;
                // Ink below a level that showed clear cannot be expressed as one threshold. The
                // caller then gives up the thresholds and sampleRow reads the cells instead.
                if (ink && !inked[size_t(p)])
                    return false;
                if (ink)
                    out[p] = uint8_t(low);
                else
                    inked[size_t(p)] = 0;
            }
        // Every pixel gets a value, because level 255 is ink throughout and is visited first.
        // Level 0 is clear throughout, so no threshold falls below 1.
        level = low - 1;
    }
    return true;
}

void CHalftonePattern::prepareThresholds()
{
    // 2 MiB holds the repeats of cells up to 90 pixels wide.
    constexpr int64_t thresholdBytesMax = int64_t(1) << 21;
    thresholds.clear();
    const int32_t width = repeatWidth();
    const int32_t height = repeatHeight();
    if (!uniformCells || int64_t(width) * height > thresholdBytesMax)
        return;
    // The cell indices levels 0..255 show, for each parity and Bayer value of a screen cell; equal
    // lists share one table of thresholds.
    const int32_t area = cellWidth * cellHeight;
    std::vector<std::vector<int16_t>> lists;
    std::vector<std::vector<uint8_t>> tables;
    int32_t tableOf[2][64];
    for (int32_t odd = 0; odd < 2; ++odd)
        for (int32_t t = 0; t < 64; ++t) {
            std::vector<int16_t> indices(256);
            for (int32_t level = 0; level < 256; ++level) {
                const TLevelChoice& c = levelChoice[odd][level];
                indices[size_t(level)] = c.fraction <= 0 ? c.own : (c.fraction < t ? c.lower : c.upper);
            }
            const auto found = std::find(lists.begin(), lists.end(), indices);
            tableOf[odd][t] = int32_t(found - lists.begin());
            if (found != lists.end())
                continue;
            std::vector<uint8_t> table(size_t(area), 0);
            // thresholds is still empty at this point, and sampleRow takes that as the sign to go
            // cell by cell.
            if (!cellThresholds(indices.data(), table.data()))
                return;
            lists.push_back(std::move(indices));
            tables.push_back(std::move(table));
        }
    thresholds.resize(size_t(width) * size_t(height));
    // Sixteen screen cells each way make a full repeat: moving cx by 16 raises m in cellThreshold
    // by 16 + 8 = 24, a multiple of 8, and keeps the parity. Moving by 8 raises it by only 12,
    // which lands on another Bayer column.
    for (int32_t cy = 0; cy < 16; ++cy)
        for (int32_t cx = 0; cx < 16; ++cx) {
            const std::vector<uint8_t>& table = tables[size_t(tableOf[(cx + cy) & 1][cellThreshold(cx, cy)])];
            for (int32_t ry = 0; ry < cellHeight; ++ry)
                std::memcpy(&thresholds[size_t(cy * cellHeight + ry) * size_t(width) + size_t(cx * cellWidth)],
                            &table[size_t(ry * cellWidth)], size_t(cellWidth));
        }
}

int32_t CHalftonePattern::cellThreshold(int32_t cx, int32_t cy) const
{
    if (mode != modeCircle)
        return bayer[(cy & 7) * 8 + (cx & 7)];
    // Halving by shift rounds toward minus infinity, so the lattice continues past the origin.
    const int32_t m = cx + ((cx + cy) >> 1);
    return bayer[((cy - m) & 7) * 8 + (m & 7)];
}

// The 45-degree screen: screen cells with cx + cy even carry the dots growing up to level 127,
// the others the gaps that close from level 128 on.
int32_t CHalftonePattern::cellIndexCircle(int32_t level, bool even, int32_t t) const
{
    if (!even && level < 128)
        return cellClear;
    if (even && level >= 128)
        return cellInk;
    const int32_t f = levelFraction[level];
    if (f <= 0)
        return level;
    const int32_t lo = lowerLevel[level];
    const int32_t up = upperLevel[level];
    // The run ends where the next cell is a full one: the whole screen cell is ink.
    if (up == 128 || up == 255)
        return f >= t ? cellInk : lo;
    return f < t ? lo : up;
}

// Line screens have no parity, so each screen cell dithers between the two runs. With 10 x 10
// cells, levels 1 and 2 form a run and level 2 has the fraction 32: thresholds 0..32 take cell 3,
// the rest cell 1.
int32_t CHalftonePattern::cellIndexPlain(int32_t level, int32_t t) const
{
    const int32_t f = levelFraction[level];
    if (f <= 0)
        return level;
    return f < t ? lowerLevel[level] : upperLevel[level];
}

void CHalftonePattern::sample(uint8_t& out, int32_t x, int32_t y, int32_t level) const
{
    if (level <= 0) {
        // At the two extremes only bit 0 of out changes, while between them the whole byte is
        // replaced; a caller should therefore look at bit 0 alone.
        out = uint8_t(out & ~1u);
        return;
    }
    if (level >= 255) {
        out = uint8_t(out | 1u);
        return;
    }
    out = mode == modeCircle ? sampleCircle(x, y, level) : samplePlain(x, y, level);
}

uint8_t CHalftonePattern::sampleCircle(int32_t x, int32_t y, int32_t level) const
{
    // Flooring keeps the offset inside the cell left of the origin too: x = -1 with cells 7 wide
    // lies in screen cell -1 at offset 6.
    const int32_t cx = floorDiv(x, cellWidth);
    const int32_t cy = floorDiv(y, cellHeight);
    const int32_t index = cellIndexCircle(level, ((cx + cy) & 1) == 0, cellThreshold(cx, cy));
    return resolvedBit(index, x - cx * cellWidth, y - cy * cellHeight);
}

uint8_t CHalftonePattern::samplePlain(int32_t x, int32_t y, int32_t level) const
{
    const int32_t cx = floorDiv(x, cellWidth);
    const int32_t cy = floorDiv(y, cellHeight);
    return resolvedBit(cellIndexPlain(level, cellThreshold(cx, cy)), x - cx * cellWidth, y - cy * cellHeight);
}

// Walks the row one screen cell at a time: the cell's parity and Bayer value hold for its whole
// run of pixels, and with cells of one size the row of every level cell lies at one offset, so
// a pixel is a choice looked up by level and one bit read.
void CHalftonePattern::sampleRow(const uint8_t* levels, int32_t count, int32_t x, int32_t y, uint8_t* bits) const
{
    if (!thresholds.empty()) {
        // The repeat's thresholds: a pixel is ink when its level reaches its threshold.
        const int32_t width = repeatWidth();
        const uint8_t* row = &thresholds[size_t(floorMod(y, repeatHeight())) * size_t(width)];
        int32_t from = floorMod(x, width);
        for (int32_t i = 0; i < count;) {
            // Each run stops at the end of the repeat, and the next starts at its first column.
            // With a width of 112, 200 pixels from x = 110 are done in runs of 2, 112 and 86.
            const int32_t n = std::min(count - i, width - from);
            const uint8_t* limit = row + from;
            for (int32_t k = 0; k < n; ++k)
                bits[i + k] = levels[i + k] >= limit[k] ? 1 : 0;
            i += n;
            from = 0;
        }
        return;
    }
    const int32_t cy = floorDiv(y, cellHeight);
    const int32_t ry = y - cy * cellHeight;
    int32_t cx = floorDiv(x, cellWidth);
    int32_t rx = x - cx * cellWidth;
    if (!uniformCells) {
        for (int32_t i = 0; i < count; ++i) {
            uint8_t bit = 0;
            sample(bit, x + i, y, levels[i]);
            bits[i] = bit & 1;
        }
        return;
    }
    const ptrdiff_t rowOffset = ptrdiff_t(ry) * levelCells[0].stride;
    int32_t i = 0;
    while (i < count) {
        // Only the first run can start inside a screen cell; rx is 0 for each later one, so those
        // cover a whole cell or what is left of count.
        const int32_t end = std::min(count, i + cellWidth - rx);
        const TLevelChoice* choices = levelChoice[(cx + cy) & 1];
        const int32_t t = cellThreshold(cx, cy);
        for (; i < end; ++i, ++rx) {
            const TLevelChoice& c = choices[levels[i]];
            const int32_t index = c.fraction <= 0 ? c.own : (c.fraction < t ? c.lower : c.upper);
            bits[i] = (cellRows[index][rowOffset + (rx >> 3)] >> (rx & 7)) & 1;
        }
        rx = 0;
        ++cx;
    }
}

void CHalftonePattern::sampleUndithered(uint8_t& out, int32_t x, int32_t y, int32_t level) const
{
    if (level <= 0)
        out = 0;
    else if (level >= 255)
        out = 255;
    else
        out = cellBit(level, floorMod(x, cellWidth), floorMod(y, cellHeight));
}

} // namespace tolv
