/*
 * Flood fills that grow a region from a list of seed pixels, one horizontal run at a time. A seed
 * is taken from the list, its row is scanned left and right, and the finished run is written to
 * out, while the rows above and below supply new seeds that are appended to the same list. The out
 * mask doubles as the record of visited pixels: a seed whose pixel there is not 0 is dropped, so
 * duplicate seeds cost little. This also means that value must not be 0, or rows would keep
 * seeding one another without end.
 */
#include "engine/mask/region_fill.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/mask/image_row_cache.h"

namespace tolv {

namespace {

struct TRegionSeed {
    int32_t x;
    int32_t y;
};

// Columns [left, right) and rows [top, bottom) a fill may touch.
struct TRegionBounds {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;

    TRegionBounds(int32_t width, int32_t height, const TRect* clip) : left(0), right(width), top(0), bottom(height)
    {
        // Columns are cut to the image because the scans index row data with them: width 100 and a
        // clip with x = -10, w = 50 give left 0, right 40. Rows are taken from the clip unchanged,
        // so top may be negative or bottom beyond the height; holdsRow only narrows the rows that
        // seeds can reach.
        if (clip) {
            left = clip->x > 0 ? clip->x : 0;
            right = clip->x + clip->w < width ? clip->x + clip->w : width;
            top = clip->y;
            bottom = clip->y + clip->h;
        }
    }
    bool holdsRow(int32_t y) const { return y >= top && y < bottom; }
};

// Sets the pixels x0..x1 (inclusive) of row y of out to value, a tile at a time; a tile that
// already reads as value everywhere is left as it is, and one that cannot be allocated is skipped.
void regionFillWriteSpan(CImageTile<CImage8>& out, int32_t x0, int32_t x1, int32_t y, uint8_t value)
{
    if (y < 0 || y >= out.height())
        return;
    // The loop below divides x by the tile side, so both ends are brought inside the mask first; a
    // span wholly outside ends up with x0 > x1 and writes nothing.
    x0 = x0 < 0 ? 0 : x0;
    x1 = x1 >= out.width() ? out.width() - 1 : x1;
    const int32_t tileRow = y / tileSide;
    const int32_t inTile = y % tileSide;
    for (int32_t x = x0; x <= x1;) {
        const int32_t col = x / tileSide;
        // The last pixel of this step is the end of the tile column or x1, whichever comes first.
        // With 128-pixel tiles, 100..300 is written as 100..127, 128..255 and 256..300.
        const int32_t end = (col + 1) * tileSide - 1 < x1 ? (col + 1) * tileSide - 1 : x1;
        uint8_t fill = 0;
        // Looking before asking for a writable tile avoids allocating one where the uniform fill
        // is already the wanted value.
        CImage8* tile = out.ownTileAndFill(col, tileRow, fill);
        if (!tile && fill != value)
            tile = out.tileForWrite(col, tileRow);
        if (tile)
            std::memset(tile->pixels + size_t(inTile) * size_t(tile->stride) + size_t(x - col * tileSide), value,
                        size_t(end - x + 1));
        x = end + 1;
    }
}

// The flag rule of the scans: a pixel of a neighbour row that may not start a run sets the
// row's flag; one that may, while the flag is set, becomes a seed and clears it.
void regionFillVisitNeighbour(bool startsRun, int32_t x, int32_t y, bool& flag, std::vector<TRegionSeed>& seeds)
{
    // With the flag set at the start and neighbours reading no, yes, yes, no, yes, seeds are made
    // at the second and fifth pixels: one for each run, at the end where the scan meets it.
    if (!startsRun) {
        flag = true;
    } else if (flag) {
        seeds.push_back({x, y});
        flag = false;
    }
}

} // namespace

bool fillRegionCached(CImageRowCache& cache, CImageTile<CImage8>& out, int32_t x, int32_t y, uint8_t value,
                      int32_t tolerance, const TRect* clip, const int64_t* limit)
{
    const int32_t width = cache.width();
    const int32_t height = cache.height();
    if (x < 0 || x >= width || y < 0 || y >= height)
        return false;
    const uint8_t* seedRow = cache.row(y);
    if (!seedRow)
        return false;
    // The tolerance is measured from this one value throughout, not from pixel to neighbouring
    // pixel, so a slow gradient cannot carry the fill away. A seed of 100 with tolerance 10
    // accepts 90 to 110 everywhere.
    const int32_t g = seedRow[x];
    const auto matches = [g, tolerance](int32_t v) { return v == g || (v > g ? v - g : g - v) <= tolerance; };
    const TRegionBounds bounds(width, height, clip);
    TRect filled;
    std::vector<TRegionSeed> seeds{{x, y}};
    // The list grows during the loop, so it is walked by index and the seed is copied: a push_back
    // may move the storage and would leave an iterator or reference dangling.
    for (size_t i = 0; i < seeds.size(); ++i) {
        const TRegionSeed s = seeds[i];
        if (out.getPixel8(s.x, s.y) == 0 && (!clip || bounds.holdsRow(s.y))) {
            // The three row pointers are used together during the scans, so the cache has to keep
            // the earlier ones valid while the later ones are fetched.
            const uint8_t* row = cache.row(s.y);
            const uint8_t* above = cache.row(s.y - 1);
            const uint8_t* below = cache.row(s.y + 1);
            // Walks from the seed in one direction and returns the first column that is not part
            // of the run. Both calls start on the seed pixel itself, so its neighbours may be
            // seeded twice; the test of out drops the second.
            const auto scan = [&](int32_t from, int32_t step, int32_t stop) {
                bool flagAbove = true;
                bool flagBelow = true;
                int32_t px = from;
                for (; px != stop && matches(row[px]); px += step) {
                    if (above)
                        regionFillVisitNeighbour(matches(above[px]), px, s.y - 1, flagAbove, seeds);
                    if (below)
                        regionFillVisitNeighbour(matches(below[px]), px, s.y + 1, flagBelow, seeds);
                }
                return px;
            };
            const int32_t left = scan(s.x, -1, bounds.left - 1);
            const int32_t right = scan(s.x, 1, bounds.right);
            // Both ends are exclusive. A seed at 5 in a run 3..8 gives left 2 and right 9, hence 9
            // - 2 - 1 = 6 pixels; a seed that does not match gives left = right and a length of
            // -1.
            if (right - left - 1 > 0) {
                regionFillWriteSpan(out, left + 1, right - 1, s.y, value);
                filled.unite(TRect(left + 1, s.y, right - left - 1, 1));
            }
        }
        // The box can far exceed the pixels filled: a run of 10 on one row and a single pixel
        // below it nine rows down already count as 100. The product is taken in 64 bits so that
        // large images do not overflow.
        if (limit && int64_t(filled.w) * int64_t(filled.h) >= *limit)
            return false;
    }
    return true;
}

bool fillRegionStoppingAtGaps(const CImageTile<CImage8>& region, const CImageTile<CImage8>& gaps,
                              const CImageTile<CImage8>& allowed, CImageTile<CImage8>& out, int32_t x, int32_t y,
                              uint8_t value, const TRect* clip)
{
    const int32_t width = region.width();
    const int32_t height = region.height();
    if (x < 0 || x >= width || y < 0 || y >= height)
        return false;
    CImageRowCache regionRows(region);
    CImageRowCache gapRows(gaps);
    CImageRowCache allowedRows(allowed);
    // The three rows of one mask around a scanned row; a value read outside the mask is 0.
    struct TRegionRows {
        const uint8_t* rows[3];
        int32_t width;

        TRegionRows(CImageRowCache& cache, int32_t row)
            : rows{cache.row(row - 1), cache.row(row), cache.row(row + 1)}, width(cache.width())
        {
        }
        int32_t at(int32_t px, int32_t offset) const
        {
            const uint8_t* r = rows[offset + 1];
            return r && px >= 0 && px < width ? r[px] : 0;
        }
    };
    // The value every region pixel is compared with, exactly and without tolerance.
    const int32_t a = TRegionRows(regionRows, y).at(x, 0);
    const TRegionBounds bounds(width, height, clip);

    std::vector<TRegionSeed> seeds{{x, y}};
    std::vector<TRegionSeed> recordedGaps;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const TRegionSeed s = seeds[i];
        if (out.getPixel8(s.x, s.y) != 0 || (clip && !bounds.holdsRow(s.y)))
            continue;
        const TRegionRows regionAt(regionRows, s.y);
        const TRegionRows gapAt(gapRows, s.y);
        const TRegionRows allowedAt(allowedRows, s.y);
        // Reads outside the mask give 0, which would pass for region pixels when a is 0, so the
        // existence of the neighbour rows is tested separately.
        const bool hasAbove = s.y - 1 >= 0;
        const bool hasBelow = s.y + 1 < height;
        int32_t allowedAbove = 0;
        int32_t allowedBelow = 0;
        // Inlined into the scan: it runs for every pixel of the region twice.
        const auto visit = [&](int32_t px, int32_t offset, bool& flag, int32_t& previousAllowed)
            __attribute__((always_inline))
        {
            const int32_t allowedHere = allowedAt.at(px, offset);
            // A change in the allowed value re-arms the flag even inside one run of the region. If
            // the neighbours all equal a and allowed reads 0, 0, 1, 1, the first pixel is seeded
            // but later rejected as not allowed; only the seed made at the third reaches the rest.
            if (allowedHere != previousAllowed)
                flag = true;
            previousAllowed = allowedHere;
            regionFillVisitNeighbour(regionAt.at(px, offset) == a, px, s.y + offset, flag, seeds);
        };
        // Returns the last pixel filled, or from - step when none was; the pixels from from to
        // the last are filled.
        const auto scan = [&](int32_t from, int32_t step, int32_t stop) {
            bool flagAbove = true;
            bool flagBelow = true;
            int32_t last = from - step;
            for (int32_t px = from; px != stop; px += step) {
                // This test comes before the gap test, so a gap pixel is recorded only where the
                // region and allowed masks would have let the fill through.
                if (regionAt.at(px, 0) != a || allowedAt.at(px, 0) == 0)
                    break;
                if (gapAt.at(px, 0) != 0) {
                    recordedGaps.push_back({px, s.y});
                    break;
                }
                last = px;
                if (hasAbove)
                    visit(px, -1, flagAbove, allowedAbove);
                if (hasBelow)
                    visit(px, 1, flagBelow, allowedBelow);
            }
            if (last != from - step)
                regionFillWriteSpan(out, step > 0 ? from : last, step > 0 ? last : from, s.y, value);
            return last;
        };
        // Seeds the neighbours at the ends of the run whatever the flags say. If the row above
        // equals a in 0..5 with a gap at 3, a scan from 0 to 5 seeds only 0 by the flag rule; the
        // extra seed at 5 reaches 4 and 5 beyond the gap.
        const auto seedBeside = [&](int32_t px) {
            if (hasAbove && regionAt.at(px, -1) == a)
                seeds.push_back({px, s.y - 1});
            if (hasBelow && regionAt.at(px, 1) == a)
                seeds.push_back({px, s.y + 1});
        };
        const int32_t leftmost = scan(s.x, -1, bounds.left - 1);
        const int32_t rightmost = scan(s.x, 1, bounds.right);
        // The scan returns from - step when it filled nothing, which is s.x + 1 for the left one
        // and s.x - 1 for the right one; no seeds are made in that case.
        if (leftmost != s.x + 1)
            seedBeside(leftmost);
        if (rightmost != s.x - 1)
            seedBeside(rightmost);
    }

    // The second phase starts from the recorded gaps and consults neither the region nor the
    // allowed mask, so it can follow a gap line beyond the area of the first phase. A gap value
    // such as 128 stops the first phase but is not filled here.
    seeds = recordedGaps;
    const int32_t gapHeight = gaps.height();
    for (size_t i = 0; i < seeds.size(); ++i) {
        const TRegionSeed s = seeds[i];
        if (out.getPixel8(s.x, s.y) != 0 || (clip && !bounds.holdsRow(s.y)))
            continue;
        const TRegionRows gapAt(gapRows, s.y);
        const auto isGap = [&](int32_t px, int32_t offset) {
            return s.y + offset >= 0 && s.y + offset < gapHeight && gapAt.at(px, offset) == 255;
        };
        const auto scan = [&](int32_t from, int32_t step, int32_t stop) {
            bool flagAbove = true;
            bool flagBelow = true;
            int32_t last = from - step;
            for (int32_t px = from; px != stop && isGap(px, 0); px += step) {
                last = px;
                if (s.y - 1 >= 0 && s.y - 1 < gapHeight)
                    regionFillVisitNeighbour(isGap(px, -1), px, s.y - 1, flagAbove, seeds);
                if (s.y + 1 < gapHeight)
                    regionFillVisitNeighbour(isGap(px, 1), px, s.y + 1, flagBelow, seeds);
            }
            if (last != from - step)
                regionFillWriteSpan(out, step > 0 ? from : last, step > 0 ? last : from, s.y, value);
        };
        scan(s.x, -1, bounds.left - 1);
        scan(s.x, 1, bounds.right);
    }
    return true;
}

} // namespace tolv
