#pragma once

#include <cstdint>

namespace tolv {

class CMangaSnap;
struct TGridSetting;

// Rounds a canvas point to whole pixels and, while the grid is shown and grid snapping is on, moves it
// onto the grid. Writes nothing when snap or grid is missing.
void snapPoint(const CMangaSnap* snap, const TGridSetting* grid, double zoom, int32_t dpi, double x, double y,
               double& outX, double& outY);

// Snaps v to the nearest multiple of step, working in whole thousandths; a value exactly halfway goes to
// the lower line. Returns v when the step is not positive or either number is out of range.
double roundToGridStep(double v, double step);

} // namespace tolv
