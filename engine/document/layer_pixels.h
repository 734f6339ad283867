#pragma once

namespace tolv {

// How a whole-layer copy takes the pixels: its own copy of every tile, or the source's tiles held
// by both (CImageTile::shareFrom) for a source about to be dropped. The layers read the same either way.
enum class ELayerPixels { copied, shared };

} // namespace tolv
