#pragma once

#include <cstdint>

namespace tolv {

class CImage32;
class CMangaLayer;

// The checkerboard a picture of a layer shows through its transparent pixels.
struct TPictureChecker {
    uint32_t colour1 = 0;
    uint32_t colour2 = 0;
    int32_t cell = 1;
};

// An 8-bit layer alone as the canvas view shows it at the zoom that takes the layer's longer side
// to the target's longer side (a picture fitted into a square, whose shorter side is truncated).
// The view's display level for that zoom is drawn as the view draws it, the halftone dots when
// the layer has a screen and else its grey levels, in the layer's colour over the checkerboard,
// and then resampled by the factor the level leaves over: smooth as the view's finished render
// when reducing, nearest when enlarging a layer smaller than the target. The level's dots are
// the ones the layer's screen settings last rendered (refreshHalftone and the stroke updates).
// The whole target is drawn; false, leaving it as it was, for another kind, an empty target or
// layer, or a work image that cannot be had.
bool drawLayer8AsViewed(CMangaLayer& layer, CImage32& target, const TPictureChecker& checker);

} // namespace tolv
