/*
 * Turns 8-bit tone tiles into screen dots, either for a 1-bit image or for the reduced levels of
 * its display pyramid. Both entry points convert a pixel rectangle into a range of tiles, share
 * those out over job records and run the records in parallel. Target tiles are created or freed on
 * the calling thread beforehand, so a job only writes pixels into tiles that its own list names.
 * Each job passes source rows through the tone table, samples the pattern and stores the resulting
 * bits.
 */
#include "engine/pyramid/halftone_render.h"

#include <array>
#include <cstring>

#include "engine/base/numeric.h"
#include "engine/base/parallel_runner.h"
#include "engine/geometry/clip.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

namespace {

std::array<uint8_t, 256> makeHalftoneIdentity()
{
    std::array<uint8_t, 256> table{};
    for (int32_t i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(i);
    return table;
}

// One row of screen bits into a tile row: packed least significant bit first, or 0 / 255.
void storeHalftoneRow(uint8_t* row, const uint8_t* bits, int32_t count, CImage1*)
{
    // Each input byte must be 0 or 1, as a larger value would spill into neighbouring bits. The
    // bits 1, 0, 1, 0, 0, 0, 0, 0 pack to 5. Only whole groups of eight are stored.
    for (int32_t b = 0; b < count / 8; ++b) {
        const uint8_t* p = bits + b * 8;
        row[b] = uint8_t(p[0] | p[1] << 1 | p[2] << 2 | p[3] << 3 | p[4] << 4 | p[5] << 5 | p[6] << 6 | p[7] << 7);
    }
}

void storeHalftoneRow(uint8_t* row, const uint8_t* bits, int32_t count, CImage8*)
{
    // Negating 1 gives -1, which the cast wraps to 255; 0 stays 0.
    for (int32_t i = 0; i < count; ++i)
        row[i] = uint8_t(-bits[i]);
}

// Shares the tiles of the range out over the jobs in turn, creating their target tiles first so
// no job allocates; tiles over an empty source are freed to the target's default fill. Returns
// how many jobs have work (the first empty one ends the run).
template <class TargetTile>
int32_t distributeHalftoneTiles(std::vector<THalftoneJob<TargetTile>>& jobs, CImageTile<TargetTile>& target,
                                const CImageTile<CImage8>& source, const TRect& tileRange)
{
    size_t next = 0;
    for (int32_t row = tileRange.y; row < tileRange.y + tileRange.h; ++row)
        for (int32_t col = tileRange.x; col < tileRange.x + tileRange.w; ++col) {
            // A range aligned outward, or scaled down to a level, can reach past the target's
            // grid, and such slots are skipped.
            if (!target.containsTile(col, row))
                continue;
            uint8_t fill = 0;
            const CImage8* tile = source.tileAndFill(col, row, fill);
            if (tile || fill != 0) {
                jobs[next].tiles.push_back(col);
                jobs[next].tiles.push_back(row);
                // Dealing in turn keeps the jobs with work at the front: 5 tiles over 8 jobs fill
                // jobs 0 to 4, so the count below is 5.
                next = (next + 1) % jobs.size();
                target.getOrCreateTile(col, row);
            } else {
                target.freeTile(col, row);
                target.setTileFill(col, row, target.defaultFill());
            }
        }
    int32_t count = 0;
    while (count < int32_t(jobs.size()) && !jobs[size_t(count)].tiles.empty())
        ++count;
    return count;
}

// Tiles of the target under a rectangle in its own pixels, clipped to its grid.
bool halftoneTileRange(const CImageTile<CImage1>& sized, TRect rect, TRect& range)
{
    if (!clipRect(sized.width(), sized.height(), rect))
        return false;
    const int32_t side = sized.tileWidth();
    // After aligning, the divisions below are exact: with a side of 128, x 130 and width 10 become
    // 128 and 128, which is column 1, one tile wide.
    rect.alignOut(side);
    range.set(rect.x / side, rect.y / side, rect.w / side, rect.h / side);
    return true;
}

template <class TargetTile>
void runHalftoneJobs(CImageTile<TargetTile>& target, const CImageTile<CImage8>& source, const TRect& tileRange,
                     const CHalftonePattern& pattern, TIntPoint origin, const uint8_t* table, ParallelJob body)
{
    std::vector<THalftoneJob<TargetTile>> jobs(static_cast<size_t>(filterThreadCount()));
    for (THalftoneJob<TargetTile>& job : jobs) {
        job.target = &target;
        job.source = &source;
        job.pattern = &pattern;
        job.origin = origin;
        job.table = table;
    }
    // The records point into jobs, so the vector must keep its size from here until the run has
    // ended.
    const int32_t count = distributeHalftoneTiles(jobs, target, source, tileRange);
    std::vector<void*> records;
    for (int32_t i = 0; i < count; ++i)
        records.push_back(&jobs[size_t(i)]);
    runParallel(count, body, records);
}

// The cast from void* is unchecked: TargetTile must be the type the record was built with, so the
// body handed to runHalftoneJobs has to match its target.
template <class TargetTile>
void runHalftoneJob(void* record)
{
    auto* job = static_cast<THalftoneJob<TargetTile>*>(record);
    renderHalftoneTiles(*job->target, *job->source, job->tiles, *job->pattern, job->origin, job->table);
}

} // namespace

const uint8_t* identityToneTable()
{
    // Built on the first call and kept for the rest of the program, so jobs may hold the pointer.
    static const std::array<uint8_t, 256> table = makeHalftoneIdentity();
    return table.data();
}

template <class TargetTile>
void renderHalftoneTiles(CImageTile<TargetTile>& target, const CImageTile<CImage8>& source,
                         const std::vector<int32_t>& tiles, const CHalftonePattern& pattern, TIntPoint origin,
                         const uint8_t* table)
{
    // Tile widths must agree too, because one (column, row) pair addresses both images and rows
    // are converted pixel for pixel.
    if (!table || source.width() != target.width() || source.height() != target.height()
        || source.tileWidth() != target.tileWidth())
        return;
    const int32_t side = target.tileWidth();
    // The screen repeats: a far origin renders as its nearest equivalent, so no sum overflows.
    const int32_t ox = floorMod(origin.x, pattern.repeatWidth());
    const int32_t oy = floorMod(origin.y, pattern.repeatHeight());
    // These row buffers limit the tile side to tileSide; the tiles of reduced levels may be
    // smaller.
    uint8_t levels[tileSide];
    uint8_t bits[tileSide];
    for (size_t i = 0; i + 1 < tiles.size(); i += 2) {
        const int32_t col = tiles[i];
        const int32_t row = tiles[i + 1];
        TargetTile* out = target.ownTileAt(col, row);
        uint8_t fill = 0;
        const CImage8* in = source.tileAndFill(col, row, fill);
        if (!out || (!in && fill == 0))
            continue;
        // A fill has the same tone in every row, so the levels are set once and only the screen
        // position changes in the loop.
        if (!in)
            std::memset(levels, table[fill], size_t(side));
        // With a side of 128, column 2 and an origin of -3 on a repeat of 8, ox is 5 and x is 261,
        // the same screen phase as 253.
        const int32_t x = col * side + ox;
        for (int32_t y = 0; y < side; ++y) {
            if (in) {
                const uint8_t* src = in->rowRead(y);
                for (int32_t k = 0; k < side; ++k)
                    levels[k] = table[src[k]];
            }
            pattern.sampleRow(levels, side, x, row * side + y + oy, bits);
            // The null pointer is never read; its type selects packed bits or whole bytes.
            storeHalftoneRow(out->rowWrite(y), bits, side, static_cast<TargetTile*>(nullptr));
        }
    }
}

// The template's body is visible only in this source, so other sources can link just the two
// target types instantiated here.
template void renderHalftoneTiles<CImage1>(CImageTile<CImage1>&, const CImageTile<CImage8>&,
                                           const std::vector<int32_t>&, const CHalftonePattern&, TIntPoint,
                                           const uint8_t*);
template void renderHalftoneTiles<CImage8>(CImageTile<CImage8>&, const CImageTile<CImage8>&,
                                           const std::vector<int32_t>&, const CHalftonePattern&, TIntPoint,
                                           const uint8_t*);

void renderHalftoneJob8(void* record)
{
    runHalftoneJob<CImage1>(record);
}

void renderHalftoneLevelsJob(void* record)
{
    runHalftoneJob<CImage8>(record);
}

void renderHalftone(CImageTile<CImage1>& target, const CImageTile<CImage8>& source, const TRect& rect,
                    const CHalftonePattern& pattern, TIntPoint origin, const uint8_t* table)
{
    TRect range;
    if (!halftoneTileRange(target, rect, range))
        return;
    runHalftoneJobs(target, source, range, pattern, origin, table ? table : identityToneTable(), renderHalftoneJob8);
}

void renderHalftoneLevels(CImagePyramid<CImage1>& target, const CImagePyramid<CImage8>& source, const TRect& rect,
                          const CHalftonePattern* patterns, TIntPoint origin, const uint8_t* table)
{
    const CImageTile<CImage1>* base = target.base();
    TRect r = rect;
    if (!base || !clipRect(base->width(), base->height(), r))
        return;
    // Each level is rendered from the tones of its own source level, not from the halftone above,
    // so a missing level is skipped without stopping the later ones.
    for (int32_t k = 1; k < CImagePyramid<CImage1>::levelCount; ++k) {
        CImageTile<CImage8>* level = target.levelAt(k);
        const CImageTile<CImage8>* sourceLevel = source.levelAt(k);
        if (!level || !sourceLevel)
            continue;
        const int32_t scale = 1 << k;
        // Rounding outward keeps level pixels that are only partly covered: at scale 4, x 5 with
        // width 6 spans 5 to 11, giving x0 1 and x1 3.
        const int32_t x0 = floorToMultiple(r.x, scale) / scale;
        const int32_t y0 = floorToMultiple(r.y, scale) / scale;
        const int32_t x1 = ceilToMultiple(r.x + r.w, scale) / scale;
        const int32_t y1 = ceilToMultiple(r.y + r.h, scale) / scale;
        TRect area(x0, y0, x1 - x0, y1 - y0);
        const int32_t side = level->tileWidth();
        area.alignOut(side);
        TRect range(area.x / side, area.y / side, area.w / side, area.h / side);
        // Floor division keeps the steps even across zero: at scale 2 an origin of -3 becomes -2,
        // not -1.
        const TIntPoint levelOrigin{floorDiv(origin.x, scale), floorDiv(origin.y, scale)};
        // Patterns are indexed by level number, so patterns[0] is not used here.
        runHalftoneJobs(*level, *sourceLevel, range, patterns[k], levelOrigin, table ? table : identityToneTable(),
                        renderHalftoneLevelsJob);
    }
}

} // namespace tolv
