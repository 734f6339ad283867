#include "engine/document/layer_stroke_levels.h"

#include <algorithm>
#include <vector>

#include "engine/document/layer_pyramids_rebuild.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

bool CMangaLayer::owePyramid()
{
    if (!((kind == kind32 && attributes.effect == 0) || kind == kind1))
        return false;
    pyramidOwed = 1;
    owedLevels32.clear();
    return true;
}

bool CMangaLayer::settlePyramid()
{
    if (!pyramidOwed)
        return false;
    rebuildPyramid();
    return true;
}

void CMangaLayer::settleStrokeLevels(int32_t lastLevel)
{
    if (lastLevel < 1 || settlePyramid() || owedLevels32.empty())
        return;
    const int32_t last = std::min(lastLevel, CMipmapTile::levelCount - 1);
    const bool every = last == CMipmapTile::levelCount - 1;
    for (auto& [key, entry] : owedLevels32.entries()) {
        // Levels are reduced from level 0 up, as a refresh of the rectangle does: an entry
        // settled for a shallower read before is reduced again from level 1.
        if (entry.levelsCurrent < last)
            pyramid32.updateRectLevels(entry.rect.x, entry.rect.y, entry.rect.w, entry.rect.h, last);
        entry.levelsCurrent = std::max(entry.levelsCurrent, last);
        if (every)
            collapseLevels32(pyramid32, entry.rect);
    }
    if (every)
        owedLevels32.clear();
}

void CMangaLayer::finishStrokeRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (kind != kind32) {
        updatePyramidRect(x, y, w, h);
        return;
    }
    settleStrokeLevels(CMipmapTile::levelCount - 1);
    TRect rect(x, y, w, h);
    rect.alignOut(tileSide);
    drawThumbnailRect(thumbnail, thumbnailMask, rect.x, rect.y, rect.w, rect.h);
}

void settleLayerLevels(CMangaDocument& document, int32_t lastLevel)
{
    if (lastLevel < 1)
        return;
    // Whole rebuilds owed by a file read run together, a layer per job, as the read would have
    // run them.
    std::vector<CMangaLayer*> owed;
    for (int32_t i = 0; i < document.layers.count(); ++i)
        if (CMangaLayer* layer = document.layers.at(i); layer && layer->isPyramidOwed())
            owed.push_back(layer);
    rebuildLayerPyramids(owed);
    for (int32_t i = 0; i < document.layers.count(); ++i)
        if (CMangaLayer* layer = document.layers.at(i); layer && layer->hasOwedLevels())
            layer->settleStrokeLevels(lastLevel);
}

} // namespace tolv
