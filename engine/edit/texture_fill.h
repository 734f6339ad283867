#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/image/dither.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How a texture is laid over a target: repeated or once, scaled, turned, recoloured by a hue
// shift and limited by a selection. Texel positions are 16.16 fixed point.
struct TTextureFillParam {
    // Scales the coverage; 255 leaves it as it is.
    int32_t opacity = 255;
    // Degrees added to the hue of a colour texture.
    double hueShift = 0.0;
    // The target's scale of the canvas (below 1 for a reduced preview).
    double scale = 1.0;
    // The target's offset on the canvas, to read the canvas-space selection mask.
    int32_t layerOffsetX = 0;
    int32_t layerOffsetY = 0;
    // Texture offset in texels, turned with the texture.
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // One texel covers zoom target pixels.
    double zoom = 1.0;
    // Radians.
    double angle = 0.0;
    // Bilinear samples of colour and 8-bit textures, else the nearest texel.
    bool smooth = false;
    // Repeat the texture in both directions, else paint it once.
    bool wrap = false;
    // The target pixel the texture's centre lies on.
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    // 32-bit targets keep their alpha.
    bool keepAlpha = false;
    // 8-bit targets: coverage and value become 0 or 255 at 128.
    bool threshold = false;
    ProgressCallback progress = nullptr;

    // The 16.16 texture position of target pixel (0, 0), its steps per pixel right (duDx, dvDx)
    // and down (duDy, dvDy), and the whole texels added after the mapping, for a texture of
    // w x h texels.
    void computeMapping(int32_t w, int32_t h, int32_t& uOrigin, int32_t& vOrigin, int32_t& duDx, int32_t& dvDx,
                        int32_t& duDy, int32_t& dvDy, int32_t& texOffsetX, int32_t& texOffsetY) const;
};

// Fills the tiles of the target that the rectangle (target pixels) meets with the texture:
// exactly one target is given; the mask is the canvas-space selection or null. One job per
// tile on the parallel for-each; the same bytes however the jobs run. Tiles that cannot be
// allocated are skipped. 8- and 1-bit textures are ink; a colour texture becomes ink by its
// luminance on 8- and 1-bit targets, and 1-bit targets take the dither's decision.
void fillWithTexture(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                     const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage32>& texture,
                     const TTextureFillParam& param, const TDither& dither);
void fillWithTexture8(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                      const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage8>& texture,
                      const TTextureFillParam& param, const TDither& dither);
void fillWithTexture1(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                      const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage1>& texture,
                      const TTextureFillParam& param, const TDither& dither);

// A hue-shifted copy of a colour texture below 65536 texels into out; false, out untouched,
// without a shift or for a larger texture (which the fill shifts texel by texel).
bool makeHueShifted(CImageTile<CImage32>& out, const CImageTile<CImage32>& texture, const TTextureFillParam& param);
bool needsPerPixelHueShift(const CImageTile<CImage32>& texture, const TTextureFillParam& param);

// Bilinear samples of a texture repeated endlessly at a 16.16 position.
uint32_t sampleBilinearWrap(const CImageTile<CImage32>& texture, int64_t u, int64_t v);
uint8_t sampleBilinearWrap(const CImageTile<CImage8>& texture, int64_t u, int64_t v);

} // namespace tolv
