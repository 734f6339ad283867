#include "engine/tileops/paste_tiled32.h"

#include "engine/pixel/blend_params.h"

namespace tolv {

bool pasteTiled32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage32>& src)
{
    // The record's defaults: copy at full opacity through the own row buffer.
    TLayerBlend copy;
    return copy.blendImage(dst, x, y, src);
}

} // namespace tolv
