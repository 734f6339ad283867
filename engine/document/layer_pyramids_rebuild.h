#pragma once

#include <vector>

namespace tolv {

class CMangaLayer;

// Rebuilds the display levels, thumbnails and the derived images of each layer (rebuildPyramid),
// one job per layer on the pool: layers share none of what a rebuild writes, and a batch of whole
// layers keeps every thread busy where one layer's levels, reduced one after another, would not.
void rebuildLayerPyramids(const std::vector<CMangaLayer*>& layers);

} // namespace tolv
