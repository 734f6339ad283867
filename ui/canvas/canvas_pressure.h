#pragma once

// Pressure of a mouse-driven engine call. With native pen pressure on and a native value strictly
// between 0 and 1 that value goes on; a release without one passes a trace of pressure so that a
// stroke ends as a pen lift; everything else presses fully.
double mousePointerPressure(bool release, bool nativePressureEnabled, double nativePressure);
