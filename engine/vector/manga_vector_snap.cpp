/*
 * Snaps an object's position and path points one at a time, each starting from its whole-pixel
 * rounding, which the snapping may overwrite.
 */
#include <cmath>

#include "engine/paint/snap_point.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

TPoint2 snapVectorPoint(const CMangaSnap* snap, const TGridSetting* grid, double zoom, int32_t dpi, double x, double y)
{
    // The snapping writes nothing without settings, so the whole-pixel result stands then.
    TPoint2 out{std::round(x), std::round(y)};
    snapPoint(snap, grid, zoom, dpi, x, y, out.x, out.y);
    return out;
}

} // namespace

void CMangaVector::snapPoints(const CMangaSnap* snap, const TGridSetting* grid, double zoom, int32_t dpi)
{
    if (hasRect()) {
        const TPoint2 p = snapVectorPoint(snap, grid, zoom, dpi, double(rect.x), double(rect.y));
        // A snapped position that is not whole loses its fraction here, while path points keep
        // theirs.
        setPosition(int32_t(p.x), int32_t(p.y));
    }
    for (TPoint2& p : points)
        p = snapVectorPoint(snap, grid, zoom, dpi, p.x, p.y);
}

} // namespace tolv
