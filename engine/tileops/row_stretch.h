#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/pixel/area_rows.h"
#include "engine/pixel/area_sample.h"

namespace tolv {

// Row-wise stretches through a reader (TTileReader or TPlainReader), shared by the stretches into
// plain images and into tiles: one read of each source row serves every destination pixel of the
// row. The area average gives the bytes of sampleAreaPixel for each pixel.

// Footprints at least this many source pixels wide and tall (16.16) are summed pixel by pixel
// over the reader's blocks: a slot of one value costs a few sums however large, so a thumbnail
// pixel of a huge, mostly empty layer costs its painted tiles, not its whole footprint. Smaller
// footprints go row by row.
inline constexpr int64_t areaBlockwiseStep = int64_t(16) << 16;

inline bool areaGoesByRows(int64_t stepX, int64_t stepY)
{
    return !(stepX >= areaBlockwiseStep && stepY >= areaBlockwiseStep);
}

// Source pixels [x0, x1) of row y into out, zeros outside the source.
template <class Reader, class Store>
void readSourceRow(Reader& reader, int64_t x0, int64_t x1, int64_t y, Store* out)
{
    reader.forBlocks(
        x0, x1, y, y + 1,
        [out, x0](int64_t xa, int64_t xb, int64_t, int64_t, auto value) {
            std::fill(out + (xa - x0), out + (xb - x0), Store(value));
        },
        [out, x0, y](int64_t xa, int64_t xb, int64_t, int64_t, auto rowAt) {
            std::copy_n(rowAt(y), xb - xa, out + (xa - x0));
        });
}

// The buffers of one worker's rows: a source row of the columns' span and the sums.
struct TAreaRowWork {
    explicit TAreaRowWork(const TAreaAxis& columns) : source(size_t(columns.end - columns.origin)) {}

    std::vector<uint32_t> source;
    TAreaSums sums;
};

// Destination row yd at the vertical 16.16 step into out, columns.count pixels. Rows of weight 0
// add nothing and are skipped.
template <class Reader>
void stretchAreaRow(Reader& reader, int64_t stepY, const TAreaAxis& columns, int32_t yd, TAreaRowWork& work,
                    uint32_t* out)
{
    work.sums.reset(columns.count);
    const TAreaFootprint f(0, int64_t(yd) * stepY, 0, stepY);
    for (int64_t r = f.r0; r <= f.r1; ++r) {
        const uint32_t wy = f.rowWeight(r);
        if (wy == 0)
            continue;
        readSourceRow(reader, columns.origin, columns.end, r, work.source.data());
        areaRowAdd(work.source.data(), columns, wy, work.sums);
    }
    areaRowFinish(work.sums, columns.count, out);
}

} // namespace tolv
