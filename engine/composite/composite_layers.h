#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/composite/layer_stack.h"
#include "engine/image/image32.h"

namespace tolv {

// The display level a composite at the scale reads and the scale left over on it: level 0 above
// 1/2, else the first level n of 1..6 with the scale above 2^-(n + 1). False at 1/128 and below,
// where no level serves. Layer pixels are drawn only where the residual is exactly 1.
bool compositeLevelForScale(double scale, int32_t& level, double& residual);

// The whole page composited into destination at the scale (1, or 2^-n for a reduced preview);
// the destination keeps its size, which the caller makes the canvas times the scale. Raster
// layers and materials come from the pyramid level of the scale, which the caller has settled
// (the document's compositeLayers does), vector layers from their preview image. A page on a
// transparent background composites onto transparency and is flattened onto background at the
// end; otherwise the layers blend onto background from the start.
void compositeLayers(const TLayerStack& stack, CImage32& destination, double scale, uint32_t background);

// Vector layers drawn from other images than their own previews, each named by its own preview.
using TVectorImages = std::vector<std::pair<const CImage32*, const CImage32*>>;

// The page flattened into destination at destination's size, always opaque: composited at the
// preview reduction scale (the smallest that still covers the destination, with its levels
// settled and the vector layers drawn at it into vectorImages) and resampled down. The reduced
// composite is made and resampled a band of rows of about bandBytes at a time, so that the memory
// a thumbnail of a huge canvas takes stays that of a small one; the bytes do not depend on it.
inline constexpr int64_t flattenBandBytes = int64_t(1) << 20;
void flattenStack(const TLayerStack& stack, CImage32& destination, double scale, const TVectorImages& vectorImages,
                  int64_t bandBytes = flattenBandBytes);

} // namespace tolv
