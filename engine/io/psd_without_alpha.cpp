/*
 * Decides by cheap tests on the document first and looks at pixels only for a 32-bit layer that
 * passed them all. The scan goes tile by tile, so a uniform tile costs one look at its fill value.
 */
#include "engine/io/psd_without_alpha.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

constexpr uint32_t opaqueAlpha = 0xFFu;

bool everyPixelOpaque(const CImageTile<CImage32>& image)
{
    const int32_t side = image.tileWidth();
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            uint32_t fill = 0;
            // A tile that is only a fill value answers for all its pixels with that one alpha
            // byte.
            if (!image.tileAndFill(col, row, fill)) {
                if ((fill >> 24) != opaqueAlpha)
                    return false;
                continue;
            }
            // Edge tiles can reach past the image. With a width of 300 and a side of 128, the
            // third column stops at 300, not 384.
            const int32_t right = std::min(image.width(), (col + 1) * side);
            const int32_t bottom = std::min(image.height(), (row + 1) * side);
            for (int32_t y = row * side; y < bottom; ++y)
                for (int32_t x = col * side; x < right; ++x)
                    if ((image.pixelValue(x, y) >> 24) != opaqueAlpha)
                        return false;
        }
    }
    return true;
}

} // namespace

bool canSavePsdWithoutAlpha(const CMangaDocument& document)
{
    if (document.layers.count() != 1)
        return false;
    const CMangaLayer* layer = document.getLayer(0);
    if (!layer || layer->isVectorLayer() || layer->materials.hasMaterials())
        return false;
    if (layer->attributes.ofsx != 0 || layer->attributes.ofsy != 0)
        return false;
    if (layer->getWidth() != document.width || layer->getHeight() != document.height)
        return false;
    return layer->kind != CMangaLayer::kind32 || everyPixelOpaque(layer->image32);
}

} // namespace tolv
