#pragma once

#include <vector>

namespace tolv {

class CMangaLayer;

// Rebuilds the display levels, thumbnails and the derived images of each layer (rebuildPyramid).
// The 32-bit levels of all the layers are reduced together, each level of every layer in one run
// of the pool (CMipmapTile::rebuildLevelsOf), so that no thread waits while a few layers are left;
// then the rest of each rebuild runs as one job per layer: layers share none of what a rebuild
// writes.
void rebuildLayerPyramids(const std::vector<CMangaLayer*>& layers);
// After a file read: each layer that can leaves its rebuild to the first reader of its levels or
// thumbnail (CMangaLayer::owePyramid); the others are rebuilt as above.
void oweLayerPyramids(const std::vector<CMangaLayer*>& layers);

} // namespace tolv
