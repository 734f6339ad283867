/*
 * Finds a catalog text id in a fixed table by brush kind and row; an unlisted kind, a row out of
 * range and a row past the end of the kind's list all give -1.
 */
#include "ui/brush/brush_option_labels.h"

#include <array>

#include "engine/paint/brush_info.h"

namespace {

// Each kind's rows in order; 0 ends a list.
constexpr int brushOptionRowsMax = 10;
using TOptionTextRow = std::array<int, brushOptionRowsMax>;

struct TKindOptionTexts {
    uint32_t kind;
    TOptionTextRow ids;
};

// Entries left out are zero-filled, which is what ends each list: row 0 of kBrushEdge gives 34,
// while row 1 holds 0 and so becomes -1.
constexpr TKindOptionTexts brushOptionTexts[] = {
    {tolv::kBrushWaterColor, {14, 15}},
    {tolv::kBrushEdge, {34}},
    {tolv::kBrushBlur, {12}},
    {tolv::kBrushBitmap, {18, 40, 41, 42, 21, 27, 28}},
    {tolv::kBrushBitmapWaterColor, {18, 40, 41, 42, 14, 15}},
    {tolv::kBrushScatter, {23, 24, 25, 40, 41, 42, 21, 27, 28}},
    {tolv::kBrushScatterWaterColor, {23, 24, 25, 40, 41, 42, 14, 15}},
    {tolv::kBrushPattern, {21, 37, 38, 39}},
    {tolv::kBrushRibbon, {21, 47, 28, 44, 45, 46}},
};

} // namespace

int brushOptionTextId(uint32_t kind, int32_t row)
{
    if (row < 0 || row >= brushOptionRowsMax)
        return -1;
    for (const TKindOptionTexts& entry : brushOptionTexts)
        if (entry.kind == kind)
            return entry.ids[size_t(row)] > 0 ? entry.ids[size_t(row)] : -1;
    return -1;
}
