#pragma once

#include <QString>

#include <cstdint>

// The status bar's description of a canvas: size in pixels and centimetres at its resolution, the
// resolution, the zoom (with the flip note when mirrored) and the tool's two status texts, each
// piece but the last followed by three blanks.
QString canvasStatusText(int32_t width, int32_t height, uint32_t dpi, double scale, const QString& flipNote,
                         const QString& toolStatus, const QString& toolStatus2);

// A length in pixels at the resolution, in centimetres rounded to one decimal.
double pixelsToRoundedCentimetres(int32_t pixels, uint32_t dpi);
