#pragma once

// Pressure of a mouse-driven engine call. With native pen pressure on and a native value strictly
// between 0 and 1 that value goes on; everything else, the release included, presses fully: a
// mouse has no pressure of its own, so its stroke keeps its width to the end.
double mousePointerPressure(bool nativePressureEnabled, double nativePressure);
