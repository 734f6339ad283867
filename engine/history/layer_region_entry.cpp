/*
 * Chooses the region push of the undo history by the layer's kind, so a caller needs no knowledge
 * of which image holds the pixels.
 */
#include "engine/history/layer_region_entry.h"

#include <utility>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"

namespace tolv {

void pushLayerRegionEntry(CMangaUndo& undo, CMangaLayer& layer, const TRect& rect, int32_t index, std::string name)
{
    // At most one branch runs, so name is moved from once at most.
    if (layer.kind == CMangaLayer::kind1)
        undo.pushRegion1(layer.image1, rect, index, std::move(name));
    else if (layer.kind == CMangaLayer::kind8)
        undo.pushRegion8(layer.image8, rect, index, std::move(name));
    else if (layer.kind == CMangaLayer::kind32)
        undo.pushRegion32(layer.image32, rect, index, std::move(name));
}

} // namespace tolv
