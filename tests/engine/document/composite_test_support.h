#pragma once

// Small documents for the layer-stack composites: layers are added bottom first, each sized to
// the canvas, with rectangles of one colour so that every pyramid level holds the same colours
// where the rectangles lie on 64-pixel boundaries.

#include <cstdint>

#include "engine/document/composite_layers.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_settings.h"
#include "engine/image/image32.h"

namespace compositetest {

using tolv::CMangaLayer;

struct CompositeDoc {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc {nullptr, &settings};

    CompositeDoc(int32_t w, int32_t h)
    {
        doc.width = w;
        doc.height = h;
        doc.checkerBG = 0;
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

// The canvas composited at 2^-level onto an opaque background.
inline tolv::CImage32 compositeAt(tolv::CMangaDocument& doc, int32_t level, uint32_t background)
{
    tolv::CImage32 out(doc.width >> level, doc.height >> level);
    tolv::compositeLayers(doc, out, 1.0 / double(1 << level), background);
    return out;
}

} // namespace compositetest
