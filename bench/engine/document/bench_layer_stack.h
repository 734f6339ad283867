#pragma once

// The layer stack the composite benchmarks share: square 32-bit layers in ten blend modes, two
// opacities, every tile allocated with varied colours, a quarter of each tile's rows partly
// transparent so that the translucent kernel paths run too.
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

inline void benchFillLayerImage(tolv::CImageTile<tolv::CImage32>& image, int32_t side, uint32_t seed)
{
    image.resize(side, side);
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const uint32_t alpha = (y & 127) < 32 ? (uint32_t(x * 7 + y + seed) & 0xFF) : 0xFF;
            row[x] = (alpha << 24) | (uint32_t(x * 13 + y * 5 + seed * 977) & 0x00FFFFFF);
        }
        image.writeRow(0, y, side);
    }
}

inline void benchBuildLayerStack(tolv::CMangaDocument& doc, int32_t side, int32_t count)
{
    doc.width = side;
    doc.height = side;
    const int32_t modes[] = {1, 2, 3, 6, 7, 8, 9, 13, 14, 10};
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = 0;
        tolv::CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = tolv::CMangaLayer::kind32;
        layer->id = index + 1;
        layer->attributes.mode = modes[i % 10];
        layer->attributes.alpha = i % 3 == 0 ? 255 : 200;
        benchFillLayerImage(layer->image32, side, uint32_t(i));
        layer->rebuildPyramid();
    }
}
