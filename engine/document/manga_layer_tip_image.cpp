#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

constexpr uint32_t tipBlack = 0x000000u;
constexpr uint32_t tipOpaqueBlack = 0xff000000u;

} // namespace

bool CMangaLayer::renderToTipImage(CImage32& image, bool cropToContent) const
{
    if (!isPixelKind())
        return false;
    // An empty layer gives no tip, cropped or not.
    const TRect content = getContentBounds();
    if (content.w <= 0 || content.h <= 0)
        return false;
    const TRect bounds = cropToContent ? content : TRect(0, 0, getWidth(), getHeight());
    if (!image.resize(bounds.w, bounds.h))
        return false;
    // Over a transparent image the layer's own pixels are the composite: a 32-bit pixel as it is,
    // an 8-bit value as the alpha of black, a set 1-bit pixel as opaque black.
    for (int32_t y = 0; y < bounds.h; ++y) {
        uint32_t* row = image.rowWrite(y);
        const int32_t sy = bounds.y + y;
        for (int32_t x = 0; x < bounds.w; ++x) {
            const int32_t sx = bounds.x + x;
            switch (kind) {
            case kind32:
                row[x] = image32.getPixel32(sx, sy);
                break;
            case kind8:
                row[x] = uint32_t(image8.getPixel8(sx, sy)) << 24 | tipBlack;
                break;
            default:
                row[x] = image1.getPixel1(sx, sy) ? tipOpaqueBlack : 0u;
                break;
            }
        }
    }
    return true;
}

} // namespace tolv
