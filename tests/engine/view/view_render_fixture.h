#pragma once

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

// A 256 x 192 document on an opaque white background whose one 32-bit layer is covered by
// 16 x 16 blocks of distinct colours, shown in a view of the given size.
struct ViewRenderFixture {
    static constexpr int32_t docW = 256;
    static constexpr int32_t docH = 192;
    static constexpr int32_t block = 16;

    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaLayer* layer = nullptr;

    static uint32_t blockColour(int32_t x, int32_t y)
    {
        return 0xff000080u | uint32_t(x / block * 16) << 16 | uint32_t(y / block * 16) << 8;
    }

    ViewRenderFixture(int32_t w, int32_t h)
    {
        // Only document pixels on the screen unless a test asks for an overlay.
        settings.viewMarginBand = 0;
        settings.guidesVisible = 0;
        settings.grid.enabled = 0;
        settings.grid.pixelGridVisible = 0;
        document.setCanvasSize(docW, docH);
        document.checkerBG = 0;
        int32_t index = -1;
        layer = document.addLayer32(index, false, false);
        for (int32_t y = 0; y < docH; ++y)
            for (int32_t x = 0; x < docW; ++x)
                layer->image32.setPixel(x, y, blockColour(x, y));
        layer->rebuildPyramid();
        view.setDocument(&document);
        view.resize(w, h, 1.0);
    }
};
