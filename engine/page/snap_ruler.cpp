/*
 * Converts between the snap state's working ruler and the records a document saves, and keeps the
 * list of those records newest first. saveRuler and applyTo mirror each other: each ruler kind
 * fills just the fields it uses, and the rest of the record keeps its defaults. The list functions
 * rely on index 0 being the newest record.
 */
#include "engine/page/snap_ruler.h"

#include <algorithm>

#include "engine/paint/manga_snap.h"

namespace tolv {

void TSnapRuler::applyTo(CMangaSnap& snap) const
{
    snap.editing = 0;
    // A radial or circle record without points gets the centre (0, 0) instead of reading an empty
    // list.
    const TPoint2 first = points.empty() ? TPoint2() : points.front();
    switch (type) {
    case typeParallel:
        snap.setMode(CMangaSnap::modeParallel);
        snap.angle = angle;
        break;
    case typeRadial:
    case typeCircle:
        snap.setMode(type == typeRadial ? CMangaSnap::modeRadial : CMangaSnap::modeConcentric);
        // The snap centre is whole pixels, so a fraction is cut off: 10.7 becomes 10.
        snap.centerX = int32_t(first.x);
        snap.centerY = int32_t(first.y);
        break;
    case typeCurve:
        snap.setMode(CMangaSnap::modeCurve);
        snap.controlPoints = points;
        snap.curveBackup = points;
        snap.closed = ellipse;
        snap.curveForm = ellipse ? CMangaSnap::formEllipse : CMangaSnap::formCurve;
        break;
    case typeVanish: {
        snap.setMode(CMangaSnap::modeFourPoint);
        const size_t count = std::min<size_t>(points.size(), 4);
        // All four slots are written, so no point of an earlier ruler stays behind the count;
        // points past the fourth are ignored.
        for (size_t i = 0; i < 4; ++i)
            snap.points[i] = i < count ? points[i] : TPoint2();
        snap.pointCount = int32_t(count);
        break;
    }
    // An unknown type leaves mode and geometry as they were; only editing has been ended.
    default:
        break;
    }
}

TSnapRuler saveRuler(const CMangaSnap& snap)
{
    // The name stays empty here; the caller has to set it.
    TSnapRuler record;
    switch (snap.getMode()) {
    case CMangaSnap::modeFourPoint:
        record.type = TSnapRuler::typeVanish;
        record.points.assign(snap.points, snap.points + std::clamp(snap.pointCount, 0, 4));
        break;
    case CMangaSnap::modeRadial:
    case CMangaSnap::modeConcentric:
        record.type = snap.getMode() == CMangaSnap::modeRadial ? TSnapRuler::typeRadial : TSnapRuler::typeCircle;
        record.points.push_back(TPoint2{double(snap.centerX), double(snap.centerY)});
        break;
    case CMangaSnap::modeCurve:
        record.type = TSnapRuler::typeCurve;
        record.points = snap.controlPoints;
        record.ellipse = snap.closed;
        break;
    default:
        record.angle = snap.angle;
        break;
    }
    return record;
}

void pushSavedRuler(std::vector<TSnapRuler>& list, TSnapRuler record)
{
    list.insert(list.begin(), std::move(record));
    // Shrinks only, so a short list is never padded with default records; the eleventh, the
    // oldest, falls off.
    if (list.size() > TSnapRuler::maxSaved)
        list.resize(TSnapRuler::maxSaved);
}

bool moveSavedRulerToFront(std::vector<TSnapRuler>& list, size_t index)
{
    if (index >= list.size())
        return false;
    // Records before the index move back one place and later ones stay: index 2 of A B C D gives C
    // A B D.
    std::rotate(list.begin(), list.begin() + std::ptrdiff_t(index), list.begin() + std::ptrdiff_t(index) + 1);
    return true;
}

} // namespace tolv
