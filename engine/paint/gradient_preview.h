#pragma once

#include "engine/colour/gradient.h"
#include "engine/image/image32.h"

namespace tolv {

class CMangaRedudState;

// The gradient tool's current gradient over a checkerboard, filling the image: radial from
// (0.2, 0.2) to (0.6, 0.8) of its size, linear across the middle from 0.2 to 0.8 with a repeat
// mode, or from edge to edge clamped. The multi-anchor kind takes its shape and repeat mode
// from the gradient and leaves them in the paint state.
void renderGradientPreview(CImage32& image, CMangaRedudState& state, TGradient& gradient);

} // namespace tolv
