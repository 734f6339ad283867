#pragma once

#include <cstdint>

#include "engine/composite/layer_stack.h"
#include "engine/image/image32.h"
#include "engine/pixel/blend_params.h"

namespace tolv {

// What differs between the composites of the layer stack (the reduced composite, the band
// composite and the view): which layers a pass draws, the op of a moved mask, the paint colour
// of coverage layers and where a layer's pixels come from. The walk of the stack itself, with
// its folder and clip-group buffers, is shared by all of them (compositeLayerStack).
class ICompositeLayerDrawer {
public:
    virtual ~ICompositeLayerDrawer() = default;
    // Whether this pass draws the layer at all, beyond its own and its through folders'
    // visibility (animation frames, drafts, a single folder).
    virtual bool isLayerDrawn(const TLayerStack& stack, int32_t index, const TStackLayer& layer) = 0;
    // The op of a masking layer's record, given the mask's own (inverted mask or stencil).
    virtual PasteOp maskingOp(const TStackLayer&, PasteOp op) { return op; }
    // Whether a clip group is composited only over the rectangle its base drew into (the base's
    // clip cache rectangle of the slot) instead of its whole buffer. drawContent then grows the
    // record's touchedRect over everything it changes.
    virtual bool boundsClipGroups() const { return false; }
    // The paint colour of a layer's pixels where they are coverage (1-bit and 8-bit layers).
    virtual uint32_t paintColour(const TStackLayer& layer) = 0;
    // Draws the layer's own pixels and then its placed materials onto dst with the record.
    // A folder's buffer is drawn by the walk afterwards.
    virtual void drawContent(const TStackLayer& layer, TLayerBlend& blend, CImage32& dst) = 0;
};

// Composites every layer of the stack, bottom first, onto output, which holds the starting
// colour (background or transparency). A buffered folder collects its children in its cache
// image of the slot and is then drawn with its own mode and opacity; a through folder passes
// its opacity and visibility on to its children, which go straight into the nearest buffered
// folder above them or into the output. A clip group (a base with the clipped and masking layers
// directly above it in its folder) is built in the base's clip cache image and blended into
// the group's target with the base's mode once its topmost member is drawn. A clipped or
// masking layer without a base below it in its folder is not drawn. Slot -1 uses slot 0 of the
// layers' buffers and the images' own row buffers; 0..11 the buffers of that parallel job.
// outputOpaque says the output starts wholly opaque: records drawn straight onto it then carry
// destinationOpaque for as long as every op drawn onto it keeps it so.
void compositeLayerStack(const TLayerStack& stack, CImage32& output, int32_t slot, ICompositeLayerDrawer& drawer,
                         bool outputOpaque = false);

} // namespace tolv
