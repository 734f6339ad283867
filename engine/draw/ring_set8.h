#pragma once

namespace tolv {

class CImage8;

// Six concentric anti-aliased discs about (cx, cy), each painted over the previous: radius r
// with 255, 5r/6 with 0, 4r/6 with 255, 3r/6 with 0, 2r/6 with 255 and r/6 with 0, leaving three
// rings of 255 ([5r/6, r], [3r/6, 4r/6], [r/6, 2r/6]) with clear bands between them. False when
// the outer disc cannot be drawn (r outside (0, 1000] or missing the image).
bool drawRingSet(CImage8& mask, double cx, double cy, double r);

} // namespace tolv
