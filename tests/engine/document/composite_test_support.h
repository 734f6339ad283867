#pragma once

// Small documents for the layer-stack composites: layers are added bottom first, each sized to
// the canvas, with rectangles of one colour so that every pyramid level holds the same colours
// where the rectangles lie on 64-pixel boundaries.

#include <cstdint>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace compositetest {

using tolv::CMangaLayer;

struct CompositeDoc {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};

    CompositeDoc(int32_t w, int32_t h)
    {
        doc.width = w;
        doc.height = h;
        doc.checkerBG = 0;
    }

    // A rectangle object of one colour appended to a vector layer of this document.
    tolv::CMangaVector* addRect(CMangaLayer& vector, uint32_t color, const tolv::TRect& rect)
    {
        int32_t index = -1;
        tolv::CMangaVector* object = vector.vectors.appendNew(index);
        object->document = &doc;
        object->prop.kind = tolv::CMangaVector::kindRect;
        object->prop.color = color;
        object->rect = rect;
        return object;
    }

    // A new top layer of the kind; its id is its index + 1 and parent the folder id (-1 top).
    CMangaLayer& add(int32_t kind, int32_t parentId = -1)
    {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->id = index + 1;
        layer->parentId = parentId;
        if (kind == CMangaLayer::kind32 || kind == CMangaLayer::kindText) {
            layer->image32.resize(doc.width, doc.height);
            layer->pyramid32.resetLevels();
        } else if (kind == CMangaLayer::kind8) {
            layer->image8.resize(doc.width, doc.height);
            layer->image1.resize(doc.width, doc.height);
            layer->pyramid8.resetLevels();
            layer->pyramid1.resetLevels();
        } else if (kind == CMangaLayer::kind1) {
            layer->image1.resize(doc.width, doc.height);
            layer->pyramid1.resetLevels();
        } else if (kind == CMangaLayer::kindFolder) {
            layer->attributes.mode = 1;
        }
        return *layer;
    }

    CMangaLayer& add32(uint32_t colour, int32_t mode = 1, int32_t parentId = -1)
    {
        CMangaLayer& layer = add(CMangaLayer::kind32, parentId);
        layer.attributes.mode = mode;
        paint(layer, 0, 0, doc.width, doc.height, colour);
        return layer;
    }

    CMangaLayer& addFolder(int32_t mode, uint8_t alpha = 255, int32_t parentId = -1)
    {
        CMangaLayer& folder = add(CMangaLayer::kindFolder, parentId);
        folder.attributes.mode = mode;
        folder.attributes.alpha = alpha;
        return folder;
    }

    // Paints the rectangle with value (a colour, an 8-bit value or a bit) and rebuilds the
    // layer's levels.
    static void paint(CMangaLayer& layer, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t value)
    {
        if (layer.kind == CMangaLayer::kind32 || layer.kind == CMangaLayer::kindText)
            layer.image32.fillRect(x, y, w, h, value);
        else if (layer.kind == CMangaLayer::kind8)
            layer.image8.fillRect(x, y, w, h, uint8_t(value));
        else if (layer.kind == CMangaLayer::kind1)
            layer.image1.fillRect(x, y, w, h, uint8_t(value));
        layer.rebuildPyramid();
    }

    CMangaLayer& layer(int32_t index) { return *doc.layers.at(index); }
};

// A stack with every rule the composites share, for comparing the render paths: on a canvas
// that is no multiple of the band height (300 x 290 suits it), with content crossing the band
// boundaries and off the pyramid's block boundaries.
inline void buildRichStack(CompositeDoc& c)
{
    CMangaLayer& bottom = c.add(CMangaLayer::kind32); // id 1
    CompositeDoc::paint(bottom, 10, 20, 250, 240, 0xff64c832u);
    CMangaLayer& overlay = c.add(CMangaLayer::kind32); // id 2
    overlay.attributes.mode = 6;
    overlay.attributes.alpha = 150;
    CompositeDoc::paint(overlay, 100, 100, 150, 150, 0xc0204080u);
    // Through folder 6 (alpha 128) holding a layer at 200 and a clipped group on a base.
    CMangaLayer& inThrough = c.add(CMangaLayer::kind32, 6); // id 3
    inThrough.attributes.alpha = 200;
    CompositeDoc::paint(inThrough, 0, 120, 200, 20, 0xff96327du);
    CMangaLayer& base = c.add(CMangaLayer::kind32, 6); // id 4
    CompositeDoc::paint(base, 30, 100, 60, 180, 0xff808080u);
    CMangaLayer& clipped = c.add(CMangaLayer::kind32, 6); // id 5
    clipped.attributes.clipping = 1;
    clipped.attributes.mode = 7;
    CompositeDoc::paint(clipped, 0, 0, 300, 150, 0xff2040ffu);
    c.addFolder(0, 128); // id 6
    // Normal folder 11 in screen mode: coverage layers, a stencil and a hidden layer.
    CMangaLayer& grey = c.add(CMangaLayer::kind8, 11); // id 7
    grey.attributes.color = 0xff00a000u;
    CompositeDoc::paint(grey, 0, 200, 300, 90, 200);
    CMangaLayer& bits = c.add(CMangaLayer::kind1, 11); // id 8
    bits.attributes.color = 0xffff0000u;
    CompositeDoc::paint(bits, 140, 0, 30, 290, 1);
    CMangaLayer& stencil = c.add(CMangaLayer::kind32, 11); // id 9
    stencil.attributes.masking = 1;
    CompositeDoc::paint(stencil, 150, 250, 100, 10, 0xff000000u);
    CMangaLayer& hidden = c.add(CMangaLayer::kind32, 11); // id 10
    hidden.attributes.visible = 0;
    CompositeDoc::paint(hidden, 0, 0, 300, 290, 0xff00ffffu);
    c.addFolder(7, 180); // id 11
    // Through folder 14 (alpha 97) holding a 1-bit base under an 8-bit mask at 139, which
    // erases by its opacity times the folder's where it is empty.
    CMangaLayer& inked = c.add(CMangaLayer::kind1, 14); // id 12
    inked.attributes.color = 0xff3050a0u;
    CompositeDoc::paint(inked, 20, 30, 200, 200, 1);
    CMangaLayer& mask = c.add(CMangaLayer::kind8, 14); // id 13
    mask.attributes.masking = 1;
    mask.attributes.maskingType = 1;
    mask.attributes.alpha = 139;
    CompositeDoc::paint(mask, 60, 60, 80, 230, 255);
    c.addFolder(0, 97); // id 14
}

// The canvas composited at 2^-level onto an opaque background.
inline tolv::CImage32 compositeAt(tolv::CMangaDocument& doc, int32_t level, uint32_t background)
{
    tolv::CImage32 out(doc.width >> level, doc.height >> level);
    tolv::compositeLayers(doc, out, 1.0 / double(1 << level), background);
    return out;
}

} // namespace compositetest
