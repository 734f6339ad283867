#include "engine/composite/composite_stack.h"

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

void compositeLayerStack(const TLayerStack& stack, CImage32& output, int32_t slot, ICompositeLayerDrawer& drawer,
                         bool outputOpaque)
{
    stack.invalidateCacheSlot(slot);
    const int32_t count = stack.count();
    for (int32_t j = 0; j < count; ++j) {
        const TStackLayer* layer = stack.at(j);
        if (!layer)
            continue;
        bool visible = layer->attributes->visible != 0;
        int32_t opacity = layer->attributes->alpha;

        TRect clipRect;
        CImage32* clipBuffer = stack.clipBaseCache(j, clipRect, slot);
        const bool clipBase = layer->isClipBase();
        if (!clipBuffer && !clipBase)
            continue;

        CImage32* target = &output;
        const int32_t parent = stack.blendingParent(j, visible, opacity);
        if (parent >= 0) {
            const TStackLayer* folder = stack.at(parent);
            target = folder ? folder->cache->getCacheImage(slot) : nullptr;
            if (!target)
                continue;
            if (folder->cache->getCacheFlag(slot)) {
                compositeOpenBuffer(*target, output);
                folder->cache->setCacheFlag(false, slot);
            }
        }

        const bool groupBase = clipBase && clipBuffer && stack.hasClippingAbove(j);
        TRect* groupRect = nullptr;
        if (groupBase) {
            compositeOpenBuffer(*clipBuffer, output);
            if (drawer.boundsClipGroups()) {
                groupRect = layer->cache->getClipCacheRect(slot);
                if (groupRect)
                    groupRect->clear();
            }
        }

        if (!drawer.isLayerDrawn(stack, j, *layer))
            visible = false;

        const TLayerAttributes& a = *layer->attributes;
        const uint32_t colour = drawer.paintColour(*layer);
        TLayerBlend blend;
        CImage32* dst = clipBuffer;
        if (groupBase) {
            blend = compositeRecord(PASTE_NORMAL_ALPHA, opacity, colour, slot);
        } else if (layer->masking) {
            const PasteOp op = a.maskingType == 1 ? PASTE_ERASE_ALPHA_OUTSIDE : PASTE_ERASE_ALPHA;
            // A mask erases at the opacity after the through folders, like the group's other
            // layers: the group then ends as the folder's factor applied to it, and a faint
            // folder's mask cannot erase more of the group than the folder lets show. The erase
            // ops ignore the colour; a drawer that shows the mask's content needs it.
            blend = compositeRecord(drawer.maskingOp(*layer, op), opacity, colour, slot);
        } else if (layer->clipping) {
            blend = compositeRecord(layer->pasteOp(), opacity, colour, slot);
        } else {
            blend = compositeRecord(layer->pasteOp2(), opacity, colour, slot);
            dst = target;
        }

        if (visible && dst) {
            if (groupRect)
                blend.touchedRect.clear();
            blend.destinationOpaque = outputOpaque && dst == &output;
            outputOpaque = outputOpaque && (dst != &output || opKeepsDestinationOpaque(blend.op));
            drawer.drawContent(*layer, blend, *dst);
            // A folder's buffer counts only when one of its children opened it in this pass.
            if (layer->kind == TStackLayer::kindFolder && a.mode != 0 && !layer->cache->getCacheFlag(slot))
                if (const CImage32* buffer = layer->cache->getCacheImage(slot)) {
                    dst->blitAll(blend, 0, 0, *buffer);
                    blend.touchedRect.unite(TRect(0, 0, dst->width, dst->height));
                }
            if (groupRect)
                groupRect->unite(blend.touchedRect);
        }

        const int32_t base = stack.clipGroupBase(j);
        if (base >= 0 && clipBuffer) {
            const TStackLayer* baseLayer = stack.at(base);
            TLayerBlend group = compositeRecord(baseLayer ? baseLayer->pasteOp2() : PASTE_NORMAL_ALPHA, 255, 0, slot);
            group.destinationOpaque = outputOpaque && target == &output;
            outputOpaque = outputOpaque && (target != &output || opKeepsDestinationOpaque(group.op));
            const TRect* drawn =
                baseLayer && drawer.boundsClipGroups() ? baseLayer->cache->getClipCacheRect(slot) : nullptr;
            if (drawn)
                target->blit(group, drawn->x, drawn->y, *clipBuffer, drawn->x, drawn->y, drawn->w, drawn->h);
            else
                target->blitAll(group, 0, 0, *clipBuffer);
        }
    }
}

} // namespace tolv
