#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry/point2.h"

namespace tolv {

// One snap ruler of a document, as the document file stores it and the snapping tools read it.
struct TSnapRuler {
    enum : int32_t { typeParallel = 0, typeRadial = 1, typeCircle = 2, typeCurve = 3, typeVanish = 4 };

    std::u16string name;
    int32_t type = typeParallel;
    // Direction of parallel lines, in degrees.
    double angle = 0.0;
    // The ruler's points: the centre of a radial or circle ruler, the points of a curve, the four
    // points of a vanishing-point ruler.
    TPointList points;
    // A curve ruler drawn as an ellipse through its points.
    uint8_t ellipse = 0;
};

} // namespace tolv
