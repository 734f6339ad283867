/*
 * Looks through the document's layers and stops at the first 1-bit or 8-bit one whose colour is
 * neither of the two constants.
 */
#include "engine/render/colored_mono_layer.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

constexpr uint32_t opaqueBlack = 0xFF000000u;
constexpr uint32_t opaqueWhite = 0xFFFFFFFFu;

} // namespace

bool hasColoredMonoLayer(const CMangaDocument& document)
{
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        const CMangaLayer* layer = document.getLayer(i);
        if (!layer || (layer->kind != CMangaLayer::kind1 && layer->kind != CMangaLayer::kind8))
            continue;
        // The whole value is compared, alpha included, so half-transparent black, 0x80000000,
        // counts as coloured too.
        const uint32_t colour = layer->attributes.color;
        if (colour != opaqueBlack && colour != opaqueWhite)
            return true;
    }
    return false;
}

} // namespace tolv
