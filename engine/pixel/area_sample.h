#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// Area average of the source footprint of one destination pixel in 16.16 fixed point: x from
// sx0 to sx0 + stepX, y from sy0 to sy0 + stepY, every column and row it touches included.
// Columns weigh 255, the first 255 - frac(start), the last frac(end) more than that minus 255
// (fractions are the byte (p >> 8) & 255), so a footprint within one column weighs
// frac(end) - frac(start) and a last column reached at its left edge weighs nothing. Rows
// likewise; a pixel weighs wx wy / 255. Pixels outside the source read 0 but their weight counts.
struct TAreaFootprint {
    int64_t c0 = 0;
    int64_t c1 = 0;
    int64_t r0 = 0;
    int64_t r1 = 0;
    uint32_t fx0 = 0;
    uint32_t fx1 = 0;
    uint32_t fy0 = 0;
    uint32_t fy1 = 0;

    TAreaFootprint(int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY)
        : c0(sx0 >> 16), c1((sx0 + stepX) >> 16), r0(sy0 >> 16), r1((sy0 + stepY) >> 16), fx0(uint32_t(sx0 >> 8) & 255),
          fx1(uint32_t((sx0 + stepX) >> 8) & 255), fy0(uint32_t(sy0 >> 8) & 255),
          fy1(uint32_t((sy0 + stepY) >> 8) & 255)
    {
    }

    static uint32_t weight(int64_t i, int64_t first, int64_t last, uint32_t f0, uint32_t f1)
    {
        uint32_t w = 255;
        if (i == first)
            w = 255 - f0;
        if (i == last)
            w = w + f1 - 255;
        return w;
    }
    uint32_t columnWeight(int64_t c) const { return weight(c, c0, c1, fx0, fx1); }
    uint32_t rowWeight(int64_t r) const { return weight(r, r0, r1, fy0, fy1); }
};

// What a read of a 1-bit or an 8-bit source counts as in a byte average.
inline uint8_t byteOfBit(uint8_t bit)
{
    return bit ? 255 : 0;
}

inline uint8_t byteOfByte(uint8_t value)
{
    return value;
}

// One value per pixel, 0..255: 255 x (sum of v w / 255) / (sum of w), 0 when nothing is covered.
// toByte turns a read into the value (a 1-bit source gives 255 for a set bit).
template <class Reader, class ToByte>
uint8_t sampleAreaByte(Reader& reader, int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY, ToByte toByte)
{
    const TAreaFootprint f(sx0, sy0, stepX, stepY);
    uint64_t sumC = 0;
    uint64_t sumW = 0;
    for (int64_t r = f.r0; r <= f.r1; ++r) {
        const uint32_t wy = f.rowWeight(r);
        for (int64_t c = f.c0; c <= f.c1; ++c) {
            const uint32_t w = f.columnWeight(c) * wy / 255;
            sumC += uint32_t(toByte(reader.at(c, r))) * w / 255;
            sumW += w;
        }
    }
    return sumC == 0 ? 0 : uint8_t(255 * sumC / sumW);
}

// Adds to out the sums of a run of n pixels p of weight w each, with l = alpha w / 255: the sum of
// l, then of blue l, green l and red l.
void areaRunSums(const uint32_t* p, int64_t n, uint32_t w, uint64_t (&out)[4]);
// The same over rows runs of n pixels, each stride pixels after the one before.
void areaBlockSums(const uint32_t* p, int64_t n, int64_t rows, int64_t stride, uint32_t w, uint64_t (&out)[4]);

// The running sums of a pixel footprint's colour: its weights are summed apart (footprintWeight).
struct TAreaPixelSums {
    uint64_t b = 0;
    uint64_t g = 0;
    uint64_t r = 0;
    uint64_t l = 0;

    // n pixels p of weight w each.
    void add(uint32_t p, uint32_t w, uint64_t n)
    {
        const uint32_t l = (p >> 24) * w / 255;
        if (l == 0)
            return;
        this->l += uint64_t(l) * n;
        b += uint64_t(p & 255) * l * n;
        g += uint64_t((p >> 8) & 255) * l * n;
        r += uint64_t((p >> 16) & 255) * l * n;
    }

    // A run of pixels of weight w each.
    void addRun(const uint32_t* p, int64_t n, uint32_t w)
    {
        uint64_t run[4] = {};
        areaRunSums(p, n, w, run);
        addSums(run);
    }

    // rows runs of n pixels of weight w each, stride pixels apart.
    void addBlock(const uint32_t* p, int64_t n, int64_t rows, int64_t stride, uint32_t w)
    {
        uint64_t run[4] = {};
        areaBlockSums(p, n, rows, stride, w, run);
        addSums(run);
    }

    void addSums(const uint64_t (&run)[4])
    {
        l += run[0];
        b += run[1];
        g += run[2];
        r += run[3];
    }
};

// The sum of the weights of every pixel of the footprint, inside the source or not: each weighs
// wx wy / 255 (255 x 255 / 255 for the inner ones), so the footprint's three classes of columns
// and three of rows give it in nine products.
inline uint64_t footprintWeight(const TAreaFootprint& f)
{
    struct TClass {
        uint64_t count;
        uint32_t weight;
    };
    const auto classesOf = [](int64_t first, int64_t last, uint32_t firstWeight, uint32_t lastWeight, TClass(&out)[3]) {
        if (first == last) {
            out[0] = {1, firstWeight};
            out[1] = {0, 255};
            out[2] = {0, 0};
            return;
        }
        out[0] = {1, firstWeight};
        out[1] = {uint64_t(last - first - 1), 255};
        out[2] = {1, lastWeight};
    };
    TClass cols[3];
    TClass rows[3];
    classesOf(f.c0, f.c1, f.columnWeight(f.c0), f.columnWeight(f.c1), cols);
    classesOf(f.r0, f.r1, f.rowWeight(f.r0), f.rowWeight(f.r1), rows);
    uint64_t total = 0;
    for (const TClass& row : rows)
        for (const TClass& col : cols)
            total += row.count * col.count * (uint64_t(col.weight) * row.weight / 255);
    return total;
}

// 0xAARRGGBB pixels: each pixel counts with l = alpha w / 255; each colour channel is
// sum(channel l) / sum(l) and the alpha 255 sum(l) / sum(w); 0 when no alpha is covered.
//
// The footprint is read as the reader's blocks (forBlocks): the pixels of one tile, or a block
// of one value (a slot without a tile, or outside the image). Every column but the first and the
// last weighs 255, and so does every row but the first and the last, so the pixels of a block
// fall into at most three column classes and three row classes of one weight each: a block of
// one value costs nine sums however large, a tile's rows go as runs of one weight.
template <class Reader>
uint32_t sampleAreaPixel(Reader& reader, int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY)
{
    const TAreaFootprint f(sx0, sy0, stepX, stepY);
    TAreaPixelSums sums;
    // The classes of the columns xa .. xb - 1 (or rows): the first of the footprint, the inner
    // ones (weight 255), the last; each as (first, count, index), count 0 where absent.
    struct TSpan {
        int64_t at = 0;
        int64_t count = 0;
        int64_t index = 0;
    };
    const auto classes = [](int64_t a, int64_t b, int64_t first, int64_t last, TSpan(&out)[3]) {
        out[0] = {first, a <= first && first < b ? 1 : 0, first};
        const int64_t innerA = a > first + 1 ? a : first + 1;
        const int64_t innerB = b < last ? b : last;
        out[1] = {innerA, innerB > innerA ? innerB - innerA : 0, -1};
        out[2] = {last, last > first && a <= last && last < b ? 1 : 0, last};
    };
    reader.forBlocks(
        f.c0, f.c1 + 1, f.r0, f.r1 + 1,
        [&](int64_t xa, int64_t xb, int64_t ya, int64_t yb, uint32_t value) {
            // Transparent pixels add their weight alone, which footprintWeight has counted: the
            // empty slots and the outside of a footprint far larger than a tile cost nothing.
            if ((value >> 24) == 0)
                return;
            TSpan cols[3];
            TSpan rows[3];
            classes(xa, xb, f.c0, f.c1, cols);
            classes(ya, yb, f.r0, f.r1, rows);
            for (const TSpan& row : rows) {
                if (row.count == 0)
                    continue;
                const uint32_t wy = row.index < 0 ? 255 : f.rowWeight(row.index);
                for (const TSpan& col : cols)
                    if (col.count > 0)
                        sums.add(value, (col.index < 0 ? 255 : f.columnWeight(col.index)) * wy / 255,
                                 uint64_t(col.count) * uint64_t(row.count));
            }
        },
        [&](int64_t xa, int64_t xb, int64_t ya, int64_t yb, auto rowAt) {
            TSpan cols[3];
            classes(xa, xb, f.c0, f.c1, cols);
            // The footprint's first and last rows a row at a time, by their weights; the rows
            // between, all of weight 255, as one block of each column class (a strip of the first
            // column, the inner columns, a strip of the last), whose pixels weigh what their
            // column weighs: a footprint many rows tall costs its pixels, not a call a row.
            const int64_t innerA = ya > f.r0 + 1 ? ya : f.r0 + 1;
            const int64_t innerB = yb < f.r1 ? yb : f.r1;
            const auto addRow = [&](int64_t y) {
                const uint32_t wy = f.rowWeight(y);
                const uint32_t* p = rowAt(y);
                if (cols[0].count > 0)
                    sums.add(p[cols[0].at - xa], f.columnWeight(cols[0].at) * wy / 255, 1);
                if (cols[1].count > 0)
                    sums.addRun(p + (cols[1].at - xa), cols[1].count, wy);
                if (cols[2].count > 0)
                    sums.add(p[cols[2].at - xa], f.columnWeight(cols[2].at) * wy / 255, 1);
            };
            if (innerB <= innerA) {
                for (int64_t y = ya; y < yb; ++y)
                    addRow(y);
                return;
            }
            for (int64_t y = ya; y < innerA; ++y)
                addRow(y);
            const uint32_t* p = rowAt(innerA);
            const int64_t rows = innerB - innerA;
            // The rows of a block lie equally far apart (a tile's, or a plain image's).
            const int64_t stride = rows > 1 ? rowAt(innerA + 1) - p : 0;
            for (const TSpan& col : cols)
                if (col.count > 0)
                    sums.addBlock(p + (col.at - xa), col.count, rows, stride,
                                  col.index < 0 ? 255 : f.columnWeight(col.index));
            for (int64_t y = innerB; y < yb; ++y)
                addRow(y);
        });
    if (sums.l == 0)
        return 0;
    const uint32_t alpha = uint32_t(255 * sums.l / footprintWeight(f));
    return (alpha << 24) | (uint32_t(sums.r / sums.l) << 16) | (uint32_t(sums.g / sums.l) << 8)
        | uint32_t(sums.b / sums.l);
}

} // namespace tolv
