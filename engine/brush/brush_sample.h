#pragma once

#include <cstdint>
#include <string>

namespace tolv {

class CImage32;
struct TBrushInfo;

// Draws a sample stroke of a copy of the brush into the target image, whose size is the
// sample's: an S-shaped path across the image with pressure rising and falling again, over a
// checkerboard (or, lightOnDark, in white on a transparent background for dark surroundings).
// seed starts the generator (strokes reseed it from the clock, so random brushes vary); with
// limitSize the stroke is at most half the image high; amplitude 0 means a quarter of the height;
// scale 0 or less is the UI scale of the checkerboard cells. Erasers erase a grey layer, blur,
// smudge and mix brushes work on a picture drawn first. Returns a script brush's error text
// (empty otherwise); an empty target is left alone.
std::string renderBrushSample(const TBrushInfo& brush, CImage32& target, uint32_t seed, bool limitSize,
                              int32_t amplitude, bool lightOnDark, double scale);

} // namespace tolv
