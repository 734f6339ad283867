/*
 * Offers the tiled blends under a second set of names, each forwarding its arguments unchanged to
 * the blend of the same depth and returning its result. No state is handled here, so clipping and
 * row handling follow the called function.
 */
#include <cstdint>

#include "engine/pixel/blend_params.h"
#include "engine/rows/blend_rect8_to_image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

bool TLayerBlend::blendTiledRect1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h)
{
    return blendRect1(dst, dx, dy, src, sx, sy, w, h);
}

bool TLayerBlend::blendTiled1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src)
{
    return blendImage1(dst, dx, dy, src);
}

bool TLayerBlend::blendTiledRect8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h)
{
    return blendRect8ToImage32(*this, dst, dx, dy, src, sx, sy, w, h);
}

bool TLayerBlend::blendTiled8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src)
{
    return blendImage8(dst, dx, dy, src);
}

bool TLayerBlend::blendTiledRect32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx,
                                   int32_t sy, int32_t w, int32_t h)
{
    return blendTiled32(dst, dx, dy, src, sx, sy, w, h);
}

// This overload takes no rectangle. It reaches blendImage, which calls the blendTiled32 overload
// with a source rectangle, so the shared name does not recurse.
bool TLayerBlend::blendTiled32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src)
{
    return blendImage(dst, dx, dy, src);
}

} // namespace tolv
