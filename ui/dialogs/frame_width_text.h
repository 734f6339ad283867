#pragma once

#include <QString>

#include <cstdint>

// A frame's line width in millimetres at the document's resolution, as the frame dialogs show it
// beside the pixel box: "0.42 mm" for 10 pixels at 600 dpi; no decimals when whole, at most two;
// "0 mm" at 0 dpi.
QString frameWidthMillimetres(int32_t pixels, int32_t dpi);
