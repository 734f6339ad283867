#pragma once

#include <cstdint>

namespace tolv {

// The latest pen sample the main window saw: widget pixels, pressure 0..1, the auxiliary value
// (1.0, or negative for the pen's eraser end), and whether the pen is active and near the tablet.
struct TTabletSample {
    double x = 0.0;
    double y = 0.0;
    double pressure = 0.0;
    double aux = 1.0;
    uint8_t active = 0;
    uint8_t inProximity = 0;

    bool isTabletActive() const { return active != 0 && inProximity != 0; }
};

} // namespace tolv
