#pragma once

class QSettings;

namespace tolv {

class CMangaRedudState;

// The tool options of the paint state in the per-user settings file (the "tool/" keys and the
// pressure curve). The file is outside data: a value that is not a number, or out of its range,
// leaves the state's value; the pressure exponent (0.2..4) and the correction level (0..40) are
// clamped instead. Missing keys leave the state as it is.
void readRedudSettings(CMangaRedudState& state, const QSettings& settings);
// Writes the same keys; the correction level is first clamped to 0..40 in the state.
void writeRedudSettings(CMangaRedudState& state, QSettings& settings);

} // namespace tolv
