#pragma once

#include <cstdint>
#include <functional>

#include "engine/geometry/rect.h"

namespace tolv {

class CImage32;

// Whole-view copies and fills of the view's large buffers, split into bands of rows run as
// parallel jobs while multi-threading is on. Each row is written by one job only, so the bytes
// are those of the single call named.

// Runs rows(first, end) once for each band of [0, count), the bands one after another on this
// thread when threads are off or the count is small.
void runRowBands(int32_t count, const std::function<void(int32_t first, int32_t end)>& rows);

// destination.copy(x, y, source).
void copyImageBands(CImage32& destination, int32_t x, int32_t y, const CImage32& source);
// Every pixel of image outside keep set to colour, as fillRect does; keep may reach past the
// image or hold nothing, which fills all of it.
void fillImageOutside(CImage32& image, const TRect& keep, uint32_t colour);

} // namespace tolv
