/*
 * Fills a mask from a seed pixel by matching colours in the document's composite rather than in
 * one layer. TCompositeFloodSource supplies the pixels: setSeed fixes the colour to compare with,
 * then floodScan walks the rows through beginRow and matches.
 */
#include "engine/document/manga_document.h"
#include "engine/mask/flood_scan.h"
#include "engine/pixel/flood_match.h"

namespace tolv {

namespace {

// The composite rows of the current entry and its two neighbours, fetched once per entry; a row
// the document cannot give is simply not matched.
class TCompositeFloodSource {
public:
    TCompositeFloodSource(CMangaDocument& document, bool markSelection, int32_t tolerance)
        : document_(document), markSelection_(markSelection), tolerance_(tolerance)
    {
    }

    int32_t width() const { return document_.width; }
    int32_t height() const { return document_.height; }
    bool setSeed(int32_t x, int32_t y)
    {
        const uint32_t* row = document_.getCompositeRow(y, markSelection_);
        if (!row)
            return false;
        // The colour is copied, so it outlasts the row it came from.
        seed_ = row[x];
        return true;
    }
    bool beginRow(int32_t y)
    {
        row_ = y;
        rows_[1] = document_.getCompositeRow(y, markSelection_);
        // On false the neighbour pointers still belong to the previous entry, so matches must not
        // be used until a later beginRow succeeds.
        if (!rows_[1])
            return false;
        rows_[0] = document_.getCompositeRow(y - 1, markSelection_);
        rows_[2] = document_.getCompositeRow(y + 1, markSelection_);
        return true;
    }
    bool matches(int32_t x, int32_t y)
    {
        // Valid only for the entry row and the rows next to it: with row_ at 10, y 9, 10 and 11
        // pick slots 0, 1 and 2. Neither y nor x is checked here.
        const uint32_t* row = rows_[y - row_ + 1];
        return row && !colorDiffers32(row[x], seed_, tolerance_);
    }

private:
    CMangaDocument& document_;
    bool markSelection_ = false;
    int32_t tolerance_ = 0;
    int32_t row_ = 0;
    uint32_t seed_ = 0;
    const uint32_t* rows_[3] = {nullptr, nullptr, nullptr};
};

} // namespace

bool CMangaDocument::floodFillComposite(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark,
                                        int32_t tolerance, bool markSelection, const TRect* limit, int64_t areaLimit)
{
    // Also protects setSeed, which indexes the row by x unchecked.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    TCompositeFloodSource source(*this, markSelection, tolerance);
    if (!source.setSeed(x, y))
        return false;
    // A scan that ends in any way other than done counts as failure.
    return floodScan(source, mask, x, y, mark, limit, areaLimit) == TFloodEnd::done;
}

bool CMangaDocument::floodFill(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark, int32_t tolerance,
                               bool markSelection, const TRect* limit, int64_t areaLimit)
{
    const bool filled = floodFillComposite(mask, x, y, mark, tolerance, markSelection, limit, areaLimit);
    // The cache is released whether or not the fill succeeded. floodFillComposite leaves it in
    // place, which suits several fills in a row.
    freeCompositeCache();
    return filled;
}

} // namespace tolv
