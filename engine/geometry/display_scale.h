#pragma once

namespace tolv {

// Process-wide display scale of the engine, both 1.0 until set: the device pixel ratio between widget and
// device coordinates, and the UI scale by which on-screen marks grow. GUI thread only.
double devicePixelRatio();
// Stores the ratio limited to 0.1..10 (NaN gives 0.1) and returns what it stored.
double setDevicePixelRatio(double ratio);
// Widget to device pixels: both coordinates times the ratio.
void toDevicePixels(double& x, double& y);
// Device to widget pixels: both coordinates divided by the ratio; returns the new x.
double fromDevicePixels(double& x, double& y);

double uiScale();
// Stores the scale limited to 0.1..3 (NaN gives 0.1) and returns what it stored.
double setUiScale(double scale);

} // namespace tolv
