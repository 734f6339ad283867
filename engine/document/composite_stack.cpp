#include "engine/document/composite_stack.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/paste_op_source.h"

namespace tolv {

namespace {

// A folder or clip-group buffer made ready for a pass: the output's size, transparent. The
// buffer keeps its allocation while the size stays the same. When it cannot be sized it is left
// as a transparent 1 x 1 image, which composites as nothing.
void compositeOpenBuffer(CImage32& buffer, const CImage32& output)
{
    if (buffer.width != output.width || buffer.height != output.height)
        buffer.resize(output.width, output.height);
    buffer.fill(0);
}

TLayerBlend compositeRecord(PasteOp op, int32_t opacity, uint32_t colour, int32_t slot)
{
    TLayerBlend blend(slot);
    blend.op = op;
    blend.opacity = uint8_t(opacity);
    blend.color = colour;
    return blend;
}

} // namespace

void compositeLayerStack(CMangaDocument& document, CImage32& output, int32_t slot, ICompositeLayerDrawer& drawer,
                         bool outputOpaque)
{
    document.invalidateCacheSlot(slot);
    const int32_t count = document.layers.count();
    for (int32_t j = 0; j < count; ++j) {
        CMangaLayer* layer = document.layers.at(j);
        if (!layer)
            continue;
        bool visible = layer->attributes.visible != 0;
        int32_t opacity = layer->attributes.alpha;

        TRect clipRect;
        CImage32* clipBuffer = document.getClipBaseCache(j, clipRect, slot);
        const bool clipBase = layer->isClipBase();
        if (!clipBuffer && !clipBase)
            continue;

        CImage32* target = &output;
        const int32_t parent = document.findBlendingParent(j, visible, opacity);
        if (parent >= 0) {
            CMangaLayer* folder = document.layers.at(parent);
            target = folder ? folder->getCacheImage(slot) : nullptr;
            if (!target)
                continue;
            if (folder->getCacheFlag(slot)) {
                compositeOpenBuffer(*target, output);
                folder->setCacheFlag(false, slot);
            }
        }

        const bool groupBase = clipBase && clipBuffer && document.hasClippingAbove(j);
        TRect* groupRect = nullptr;
        if (groupBase) {
            compositeOpenBuffer(*clipBuffer, output);
            if (drawer.boundsClipGroups()) {
                groupRect = layer->getClipCacheRect(slot);
                if (groupRect)
                    groupRect->clear();
            }
        }

        if (!drawer.isLayerDrawn(document, j, *layer))
            visible = false;

        const TLayerAttributes& a = layer->attributes;
        const uint32_t colour = drawer.paintColour(*layer);
        TLayerBlend blend;
        CImage32* dst = clipBuffer;
        if (groupBase) {
            blend = compositeRecord(PASTE_NORMAL_ALPHA, opacity, colour, slot);
        } else if (a.masking) {
            const PasteOp op = a.maskingType == 1 ? PASTE_ERASE_ALPHA_OUTSIDE : PASTE_ERASE_ALPHA;
            // A mask erases at the opacity after the through folders, like the group's other
            // layers: the group then ends as the folder's factor applied to it, and a faint
            // folder's mask cannot erase more of the group than the folder lets show. The erase
            // ops ignore the colour; a drawer that shows the mask's content needs it.
            blend = compositeRecord(drawer.maskingOp(*layer, op), opacity, colour, slot);
        } else if (a.clipping) {
            blend = compositeRecord(layer->getPasteOp(), opacity, colour, slot);
        } else {
            blend = compositeRecord(layer->getPasteOp2(), opacity, colour, slot);
            dst = target;
        }

        if (visible && dst) {
            if (groupRect)
                blend.touchedRect.clear();
            blend.destinationOpaque = outputOpaque && dst == &output;
            outputOpaque = outputOpaque && (dst != &output || opKeepsDestinationOpaque(blend.op));
            drawer.drawContent(*layer, blend, *dst);
            // A folder's buffer counts only when one of its children opened it in this pass.
            if (layer->kind == CMangaLayer::kindFolder && a.mode != 0 && !layer->getCacheFlag(slot))
                if (const CImage32* buffer = layer->getCacheImage(slot)) {
                    dst->blitAll(blend, 0, 0, *buffer);
                    blend.touchedRect.unite(TRect(0, 0, dst->width, dst->height));
                }
            if (groupRect)
                groupRect->unite(blend.touchedRect);
        }

        const int32_t base = document.getClipGroupBase(layer, j);
        if (base >= 0 && clipBuffer) {
            CMangaLayer* baseLayer = document.layers.at(base);
            TLayerBlend group =
                compositeRecord(baseLayer ? baseLayer->getPasteOp2() : PASTE_NORMAL_ALPHA, 255, 0, slot);
            group.destinationOpaque = outputOpaque && target == &output;
            outputOpaque = outputOpaque && (target != &output || opKeepsDestinationOpaque(group.op));
            const TRect* drawn = baseLayer && drawer.boundsClipGroups() ? baseLayer->getClipCacheRect(slot) : nullptr;
            if (drawn)
                target->blit(group, drawn->x, drawn->y, *clipBuffer, drawn->x, drawn->y, drawn->w, drawn->h);
            else
                target->blitAll(group, 0, 0, *clipBuffer);
        }
    }
}

} // namespace tolv
