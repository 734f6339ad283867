#pragma once

#include <cstdint>

namespace tolv {

// The largest side of a canvas in pixels.
inline constexpr int32_t maxCanvasSide = 32760;

// The largest side of a canvas the program makes: a new canvas, the Image Size command and a cloud save
// all stop here. A picture opened as a document (or as a reference, a book face, a layer) may be no
// larger, since the program could make nothing of it; a wider one is refused from its header.
inline constexpr int32_t maxMadeCanvasSide = 20000;

// Holds both sides of a canvas size to 1..maxCanvasSide.
void clampCanvasSize(int32_t& width, int32_t& height);

} // namespace tolv
