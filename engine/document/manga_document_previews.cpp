#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/image/pixel_value.h"

namespace tolv {

void CMangaDocument::invalidateCacheSlot(int32_t slot)
{
    for (int32_t i = 0; i < layers.count(); ++i)
        if (CMangaLayer* layer = layers.at(i))
            layer->setCacheFlag(true, slot);
}

uint32_t CMangaDocument::monochromeColor(uint32_t colour)
{
    return luminance(&colour) < 128 ? 0xff000000u : 0xffffffffu;
}

void CMangaDocument::setPreviewSize(int32_t w, int32_t h)
{
    viewImage.resize(w, h);
    double scale = double(w) > width / 32.0 ? 1.0 / 16 : 1.0 / 32;
    for (int32_t i = 0; i < 4; ++i)
        if (double(w) > width * scale)
            scale *= 2;
    const auto pw = int32_t(width * scale);
    const auto ph = int32_t(height * scale);
    previewImage.resize(pw, ph);
    previewFactor = scale;
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (!layer || layer->kind != CMangaLayer::kindVector)
            continue;
        layer->vectorPreview.resize(pw, ph);
        layer->refreshVectorPreview();
    }
}

} // namespace tolv
