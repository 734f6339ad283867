#include <algorithm>

#include "engine/document/manga_layer.h"
#include "engine/mask/edge_dilate.h"
#include "engine/mask/edge_strength.h"
#include "engine/mask/edge_tint.h"

namespace tolv {

namespace {

// Alpha steps at or below this do not count as an edge.
constexpr int layerEdgeThreshold = 16;

template <class Tile>
void layerEdgeMatchSize(CImageTile<Tile>& image, const CImageTile<CImage32>& pixels)
{
    if (image.width() != pixels.width() || image.height() != pixels.height())
        image.resize(pixels.width(), pixels.height());
}

} // namespace

void CMangaLayer::updateEdgeEffect(const TRect* rect)
{
    if (attributes.effect == 0) {
        edgeMask.clear();
        edgeMaskWork.clear();
        edgeImage.clear();
        edgePyramid.clearLevels();
        return;
    }
    const int32_t spread = std::clamp(attributes.wcEdgePx, 1, 10) - 1;
    const int mode = attributes.effect == 1 ? 0 : 1;
    const int strength = attributes.wcEdgeAlpha;
    // Edge images of another size than the pixels hold nothing a rectangle could refresh.
    const bool sized = edgeImage.width() == image32.width() && edgeImage.height() == image32.height()
        && edgeMask.width() == image32.width() && edgeMask.height() == image32.height();
    if (rect && sized) {
        layerEdgeMatchSize(edgeMaskWork, image32);
        // The mask at the rectangle's border depends on pixels up to the spread plus one away.
        TRect grown = *rect;
        grown.inflate(spread + 2, spread + 2);
        edgeMaskWork.clear();
        buildEdgeStrength(image32, edgeMaskWork, &grown, layerEdgeThreshold);
        if (spread > 0)
            dilateEdge(edgeMaskWork, spread, true, &grown);
        edgeMask.copyRect(rect->x, rect->y, edgeMaskWork, rect->x, rect->y, rect->w, rect->h);
        edgeImage.copyRect(rect->x, rect->y, image32, rect->x, rect->y, rect->w, rect->h);
        applyEdgeTint(edgeMask, edgeImage, mode, strength, rect);
        edgePyramid.updateRect(rect->x, rect->y, rect->w, rect->h);
        return;
    }
    layerEdgeMatchSize(edgeMask, image32);
    edgeMask.clear();
    buildEdgeStrength(image32, edgeMask, nullptr, layerEdgeThreshold);
    if (spread > 0)
        dilateEdge(edgeMask, spread, true, nullptr);
    edgeImage.copyFrom(image32);
    applyEdgeTint(edgeMask, edgeImage, mode, strength, nullptr);
    edgePyramid.rebuildLevels();
}

} // namespace tolv
