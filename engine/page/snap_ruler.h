#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

class CMangaSnap;

// One saved snap ruler of a document, as the document file stores it and the Snap menu applies it.
struct TSnapRuler {
    enum : int32_t { typeParallel = 0, typeRadial = 1, typeCircle = 2, typeCurve = 3, typeVanish = 4 };
    // A document keeps at most this many, newest first.
    static constexpr size_t maxSaved = 10;

    std::u16string name;
    int32_t type = typeParallel;
    // Direction of parallel lines, radians.
    double angle = 0.0;
    // The ruler's points: the centre of a radial or circle ruler, the points of a curve, the
    // placed points (up to four) of a vanishing-point ruler.
    TPointList points;
    // A curve ruler drawn as an ellipse through its points.
    uint8_t ellipse = 0;

    // Puts the record back as the snap state's working ruler and ends editing: parallel sets the
    // angle, radial and circle the centre, a curve its points (backup too) and closed flag, a
    // vanishing-point ruler its points and their count.
    void applyTo(CMangaSnap& snap) const;
};

// A record of the snap state's current ruler (parallel, four points, radial, circle or curve;
// any other kind gives a parallel record of the angle).
TSnapRuler saveRuler(const CMangaSnap& snap);
// The record becomes the first of the list, which keeps the newest maxSaved.
void pushSavedRuler(std::vector<TSnapRuler>& list, TSnapRuler record);
// The record at the index moves to the front (a loaded ruler is the newest); false outside.
bool moveSavedRulerToFront(std::vector<TSnapRuler>& list, size_t index);

} // namespace tolv
