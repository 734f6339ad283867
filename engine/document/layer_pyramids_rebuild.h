#pragma once

#include <vector>

namespace tolv {

class CMangaLayer;

// Rebuilds the display levels, thumbnails and the derived images of each layer (rebuildPyramid),
// one job per layer on the pool: layers share none of what a rebuild writes, and a batch of whole
// layers keeps every thread busy where one layer's levels, reduced one after another, would not.
void rebuildLayerPyramids(const std::vector<CMangaLayer*>& layers);
// After a file read: each layer that can leaves its rebuild to the first reader of its levels or
// thumbnail (CMangaLayer::owePyramid); the others are rebuilt as above.
void oweLayerPyramids(const std::vector<CMangaLayer*>& layers);

} // namespace tolv
