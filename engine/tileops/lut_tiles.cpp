/*
 * Applies a 256-entry tone table to a tiled 32-bit image, optionally through a mask. applyLutTiles
 * narrows the work area, prepares tiles and picks one of two routes. With a zero mask offset,
 * image and mask tiles line up, so slots are dealt to jobs that work tile by tile; with an offset
 * they do not, so bands of rows go through scratch buffers. Both routes have a form that stays on
 * the calling thread, and all of them end in applyLutPixel.
 */
#include "engine/tileops/lut_tiles.h"

#include <algorithm>

#include "engine/base/parallel_runner.h"
#include "engine/geometry/clip.h"
#include "engine/pixel/lut_pixel.h"

namespace tolv {

namespace {

// One job's share of tiles. The pointers are borrowed and must outlive the run; the slot list is
// owned.
struct TLutTileJob {
    CImageTile<CImage32>* image = nullptr;
    CImageTile<CImage8>* mask = nullptr;
    const uint8_t* table = nullptr;
    std::vector<int32_t> tileSlots;
};

// One band of rows. Each record needs its own slot, because the slot selects the scratch rows the
// job writes into.
struct TLutBandJob {
    const TLutApplier* applier = nullptr;
    CImageTile<CImage32>* image = nullptr;
    const uint8_t* table = nullptr;
    TRect band;
    int32_t slot = 0;
};

// One image tile under the mask slot at the same place: its tile's bytes, else its fill.
void lutApplyTile(CImage32& tile, CImageTile<CImage8>* mask, int32_t col, int32_t row, const uint8_t* table)
{
    // Stays 255, fully selected, when there is no mask.
    uint8_t fill = 255;
    const CImage8* maskTile = mask ? mask->tileAndFill(col, row, fill) : nullptr;
    if (maskTile)
        applyLutImage(tile, *maskTile, table);
    else
        applyLutImage(tile, table, fill);
}

// Splits a slot index back into its place in the tile grid: with 3 tiles across, slot 7 is column
// 1, row 2. A slot is dealt to one job only, so no two jobs write the same tile.
void lutTileJob(void* record)
{
    auto* job = static_cast<TLutTileJob*>(record);
    const int32_t tilesX = job->image->tilesX();
    for (int32_t slot : job->tileSlots) {
        const int32_t col = slot % tilesX;
        const int32_t row = slot / tilesX;
        if (CImage32* tile = job->image->ownTileAt(col, row))
            lutApplyTile(*tile, job->mask, col, row, job->table);
    }
}

void lutBandJob(void* record)
{
    auto* job = static_cast<TLutBandJob*>(record);
    applyLutRows(*job->applier, *job->image, job->table, job->band, job->slot);
}

} // namespace

void applyLutImage(CImage32& image, const uint8_t* table, uint8_t maskValue)
{
    for (int32_t y = 0; y < image.height; ++y)
        if (uint32_t* row = image.rowWrite(y))
            for (int32_t x = 0; x < image.width; ++x)
                applyLutPixel(row[x], maskValue, table);
}

bool applyLutImage(CImage32& image, const CImage8& mask, const uint8_t* table)
{
    if (mask.width != image.width || mask.height != image.height)
        return false;
    for (int32_t y = 0; y < image.height; ++y)
        applyLutRun(image.rowWrite(y), mask.rowRead(y), image.width, table);
    return true;
}

// A missing pixel or mask row leaves the run untouched, which lets callers pass row pointers
// without checking them.
void applyLutRun(uint32_t* pixels, const uint8_t* mask, int32_t n, const uint8_t* table)
{
    if (!pixels || !mask)
        return;
    for (int32_t i = 0; i < n; ++i)
        applyLutPixel(pixels[i], mask[i], table);
}

std::vector<std::vector<int32_t>> dealLutTiles(const TLutApplier& applier, CImageTile<CImage32>& image,
                                               const TRect& area, int32_t jobs)
{
    // There is at least one list even for jobs of 0 or less, so applyLutSerial can take element 0
    // and the modulo below never divides by zero.
    std::vector<std::vector<int32_t>> dealt(size_t(std::max(jobs, 1)));
    if (area.w <= 0 || area.h <= 0)
        return dealt;
    size_t k = 0;
    // Both ends are inclusive, hence the - 1: an area ending exactly on a tile edge must not pull
    // in the next tile.
    for (int32_t row = area.y / tileSide; row <= (area.y + area.h - 1) / tileSide; ++row)
        for (int32_t col = area.x / tileSide; col <= (area.x + area.w - 1) / tileSide; ++col) {
            uint32_t fill = 0;
            const CImage32* tile = image.tileAndFill(col, row, fill);
            // The jobs change pixels in allocated tiles, so a slot held only as a non-zero fill
            // has to become a real tile first. This happens here, before any job runs.
            if (!tile && fill != 0)
                tile = image.tileForWrite(col, row);
            if (!tile)
                continue;
            if (applier.mask) {
                uint8_t maskFill = 0;
                // A mask slot held as a fill selects its whole tile as much as its tile would.
                if (!applier.mask->tileAndFill(col, row, maskFill) && maskFill == 0)
                    continue;
            }
            // k counts only accepted slots, so skipped ones do not unbalance the jobs: 5 accepted
            // slots over 2 jobs give 3 and 2.
            dealt[k++ % dealt.size()].push_back(image.tileIndex(col, row));
        }
    return dealt;
}

void applyLutTileList(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area,
                      int32_t jobs)
{
    std::vector<std::vector<int32_t>> dealt = dealLutTiles(applier, image, area, jobs);
    // Sized once up front, so the addresses collected in items stay valid.
    std::vector<TLutTileJob> records(dealt.size());
    std::vector<void*> items;
    for (size_t j = 0; j < dealt.size(); ++j) {
        records[j] = {&image, applier.mask, table, std::move(dealt[j])};
        items.push_back(&records[j]);
    }
    runParallel(int32_t(items.size()), lutTileJob, items);
}

void applyLutSerial(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area)
{
    TLutTileJob job{&image, applier.mask, table, std::move(dealLutTiles(applier, image, area, 1)[0])};
    lutTileJob(&job);
}

std::vector<int32_t> lutBandRows(int32_t h, int32_t jobs)
{
    std::vector<int32_t> rows(size_t(std::max(jobs, 1)), 0);
    const int32_t n = int32_t(rows.size());
    // 10 rows over 4 jobs give 3, 3, 2, 2. With fewer rows than jobs the last bands get 0 rows,
    // and a negative h counts as 0.
    for (int32_t j = 0; j < n; ++j)
        rows[size_t(j)] = std::max(h, 0) / n + (j < std::max(h, 0) % n ? 1 : 0);
    return rows;
}

void applyLutBands(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& area,
                   int32_t jobs)
{
    if (area.w <= 0 || area.h <= 0)
        return;
    // Bands share tiles: every tile exists before the jobs start, so no two jobs create one.
    // When one cannot be allocated the work stays on this thread.
    if (!image.allocateTiles(area)) {
        applyLutRows(applier, image, table, area, 0);
        return;
    }
    // Capped by the image's scratch rows, since every band occupies one.
    const std::vector<int32_t> rows = lutBandRows(area.h, std::min(jobs, image.scratchRowCount()));
    std::vector<TLutBandJob> records;
    int32_t y = area.y;
    for (int32_t h : rows) {
        records.push_back({&applier, &image, table, TRect(area.x, y, area.w, h), int32_t(records.size())});
        y += h;
    }
    // Addresses are taken only after records is complete, because push_back may move its elements.
    std::vector<void*> items;
    for (TLutBandJob& r : records)
        items.push_back(&r);
    runParallel(int32_t(items.size()), lutBandJob, items);
}

void applyLutRows(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, const TRect& band,
                  int32_t slot)
{
    TRect r = band;
    CImageTile<CImage8>* mask = applier.mask;
    // Pixels off the mask are unselected: the band keeps to the mask's columns, so that every
    // mask byte read lies inside its row buffer.
    if (mask) {
        // Mask column x + maskX must lie in 0 to width - 1. With maskX -20 and a mask 100 wide,
        // image columns 20 to 119 remain. The right edge is computed in 64 bits so that the sums
        // cannot overflow.
        const int32_t left = std::max(r.x, -applier.maskX);
        const auto right = int32_t(std::min<int64_t>(int64_t(r.x) + r.w, int64_t(mask->width()) - applier.maskX));
        r = TRect(left, r.y, right - left, r.h);
    }
    uint32_t* row = image.scratchRow(slot);
    uint8_t* maskRow = mask ? mask->scratchRow(slot) : nullptr;
    if (!clipRect(image.width(), image.height(), r) || !row || (mask && !maskRow))
        return;
    // Scratch rows are indexed by absolute column, image x in row and x + maskX in maskRow, not
    // from the start of the band.
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        if (mask && !mask->readRow(maskRow, r.x + applier.maskX, y + applier.maskY, r.w))
            continue;
        if (!image.readRow(row, r.x, y, r.w))
            continue;
        for (int32_t i = 0; i < r.w; ++i)
            applyLutPixel(row[r.x + i], mask ? maskRow[r.x + applier.maskX + i] : 255u, table);
        image.writeRow(row, r.x, y, r.w);
    }
}

// The order matters: the area is fixed first, then tiles are allocated, then jobs run, and the
// mask is folded back last, when no job reads it any more.
bool applyLutTiles(const TLutApplier& applier, CImageTile<CImage32>& image, const uint8_t* table, bool whole,
                   bool collapseMask, int32_t minJobs)
{
    if (!table)
        return false;
    TRect area = whole ? TRect(0, 0, image.width(), image.height()) : image.getContentBounds();
    if (area.isNull())
        return false;
    if (applier.limit)
        intersectRect(area, area, *applier.limit);
    CImageTile<CImage8>* mask = applier.mask;
    if (mask) {
        // Mask bounds are moved into image coordinates by subtracting the offset, the reverse of
        // the lookup at x + maskX. Null bounds are left as they are, without a shift.
        TRect bounds = mask->getContentBounds();
        if (!bounds.isNull())
            bounds = TRect(bounds.x - applier.maskX, bounds.y - applier.maskY, bounds.w, bounds.h);
        intersectRect(area, area, bounds);
    }
    if (!clipRect(image.width(), image.height(), area))
        return false;

    // Comes after the clipping, so absent tiles are created only under the final area.
    if (whole)
        image.allocateTiles(area);
    if (collapseMask && mask)
        mask->allocateTiles(0, 0, mask->width(), mask->height());

    const int32_t jobs = filterThreadCount();
    if (applier.maskX != 0 || applier.maskY != 0) {
        if (jobs < minJobs)
            applyLutRows(applier, image, table, area, 0);
        else
            applyLutBands(applier, image, table, area, jobs);
    } else if (jobs < minJobs) {
        applyLutSerial(applier, image, table, area);
    } else {
        applyLutTileList(applier, image, table, area, jobs);
    }

    if (collapseMask && mask)
        mask->collapseUniformTiles();
    return true;
}

} // namespace tolv
