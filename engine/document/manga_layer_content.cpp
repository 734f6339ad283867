#include <cstdint>
#include <type_traits>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pyramid/pyramid_levels.h"
#include "engine/tile/image_bytes.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

constexpr uint32_t layerContentColourMask = 0x00ffffffu;
constexpr uint32_t layerContentOpaque = 0xff000000u;
// Vector object kind of a comic-frame set, which a move leaves where it is.
constexpr uint32_t layerContentFrameSetKind = 30;

// What the pixels of a 32-bit layer allow: every visible pixel has the colour of the first one
// (single colour), and every visible pixel is also opaque (opaque).
struct TLayerColourScan {
    bool opaque = true;
    bool singleColour = true;
    bool seen = false;
    uint32_t colour = 0;

    // False once neither reduction is possible.
    bool take(uint32_t pixel)
    {
        if ((pixel >> 24) == 0)
            return true;
        const uint32_t c = pixel & layerContentColourMask;
        if (!seen) {
            seen = true;
            colour = c;
        }
        if (c != colour) {
            opaque = false;
            singleColour = false;
        } else if ((pixel >> 24) != 0xff) {
            opaque = false;
        }
        return opaque || singleColour;
    }
};

// Scans every slot of the image, tile rows first; false as soon as neither reduction is left.
bool layerScanColours(const CImageTile<CImage32>& image, TLayerColourScan& scan)
{
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            uint32_t fill = 0;
            const CImage32* tile = image.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 0 && !scan.take(fill))
                    return false;
                continue;
            }
            for (int32_t y = 0; y < tileSide; ++y) {
                const uint32_t* pixels = tile->rowRead(y);
                for (int32_t x = 0; x < tileSide; ++x)
                    if (!scan.take(pixels[x]))
                        return false;
            }
        }
    return true;
}

bool layerOnlyFullOrEmpty(const CImageTile<CImage8>& image)
{
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            uint8_t fill = 0;
            const CImage8* tile = image.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 0 && fill != 255)
                    return false;
                continue;
            }
            for (int32_t y = 0; y < tileSide; ++y) {
                const uint8_t* pixels = tile->rowRead(y);
                for (int32_t x = 0; x < tileSide; ++x)
                    if (pixels[x] != 0 && pixels[x] != 255)
                        return false;
            }
        }
    return true;
}

// Sets the bit of every pixel inside the image whose value passes the test; an unallocated
// slot passing it becomes a set fill. Each source tile is freed once converted.
template <class SourceTile, class Test>
void layerConvertToBits(CImageTile<SourceTile>& source, CImageTile<CImage1>& bits, Test test)
{
    for (int32_t row = 0; row < source.tilesY(); ++row)
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            typename CImageTile<SourceTile>::Pixel fill = 0;
            const SourceTile* tile = source.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 0 && test(fill))
                    bits.setTileFill(col, row, 1);
                continue;
            }
            for (int32_t y = 0; y < tileSide; ++y) {
                const auto* pixels = tile->rowRead(y);
                for (int32_t x = 0; x < tileSide; ++x)
                    if (test(pixels[x]))
                        bits.setPixel(col * tileSide + x, row * tileSide + y, 1);
            }
            source.freeTile(col, row);
        }
}

// Every pixel's alpha into the 8-bit image, whole tiles; a fill gives its alpha as the fill.
// Each 32-bit tile is freed once converted.
void layerConvertToAlpha(CImageTile<CImage32>& source, CImageTile<CImage8>& alpha)
{
    for (int32_t row = 0; row < source.tilesY(); ++row)
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            uint32_t fill = 0;
            const CImage32* tile = source.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 0)
                    alpha.setTileFill(col, row, uint8_t(fill >> 24));
                continue;
            }
            if (CImage8* target = alpha.tileForWrite(col, row)) {
                for (int32_t y = 0; y < tileSide; ++y) {
                    const uint32_t* in = tile->rowRead(y);
                    uint8_t* out = target->rowWrite(y);
                    for (int32_t x = 0; x < tileSide; ++x)
                        out[x] = uint8_t(in[x] >> 24);
                }
            }
            source.freeTile(col, row);
        }
}

template <class Level>
int64_t layerLevelBytes(const CImagePyramid<Level>& pyramid)
{
    int64_t bytes = 0;
    for (int32_t k = 1; k < CImagePyramid<Level>::levelCount; ++k)
        if (const auto* level = pyramid.levelAt(k))
            bytes += int64_t(level->memorySize());
    return bytes;
}

} // namespace

bool CMangaLayer::copyImage1(CImageTile<CImage1>& target, int32_t x, int32_t y, CImageTile<CImage1>& source)
{
    return target.blendRectDefault(x, y, source);
}

bool CMangaLayer::copyImage8(CImageTile<CImage8>& target, int32_t x, int32_t y, CImageTile<CImage8>& source)
{
    return target.blendRectDefault(x, y, source);
}

bool CMangaLayer::reduceDepth()
{
    switch (kind) {
    case kind32:
        return reduceDepth32();
    case kind8:
        return reduceDepth8();
    default:
        return false;
    }
}

bool CMangaLayer::reduceDepth32()
{
    if (kind != kind32)
        return false;
    TLayerColourScan scan;
    if (!layerScanColours(image32, scan))
        return false;
    // Sizing first: a target that cannot take the size leaves the layer as it was.
    if (scan.opaque) {
        if (!image1.resize(image32.width(), image32.height()))
            return false;
        layerConvertToBits(image32, image1, [](uint32_t pixel) { return (pixel >> 24) == 0xff; });
        kind = kind1;
    } else {
        if (!image8.resize(image32.width(), image32.height()))
            return false;
        layerConvertToAlpha(image32, image8);
        kind = kind8;
    }
    attributes.color = layerContentOpaque | scan.colour;
    image32.clear();
    pyramid32.clearLevels();
    resizeThumbnail();
    rebuildPyramid();
    return true;
}

bool CMangaLayer::reduceDepth8()
{
    if (kind != kind8 || !layerOnlyFullOrEmpty(image8))
        return false;
    if (!image1.resize(image8.width(), image8.height()))
        return false;
    layerConvertToBits(image8, image1, [](uint8_t value) { return value == 255; });
    kind = kind1;
    image8.clear();
    pyramid8.clearLevels();
    resizeThumbnail();
    rebuildPyramid();
    return true;
}

TRect CMangaLayer::getContentBounds() const
{
    switch (kind) {
    case kind1:
        return image1.getContentBounds();
    case kind8:
        return image8.getContentBounds();
    case kind32:
        return image32.getContentBounds();
    case kind64:
        return image64.getContentBounds();
    case kindText:
        return TRect(tofsx, tofsy, image32.width(), image32.height());
    default:
        return TRect();
    }
}

bool CMangaLayer::hasContent() const
{
    switch (kind) {
    case kind1:
        return image1.hasContent();
    case kind8:
        return image8.hasContent();
    case kind32:
        return image32.hasContent();
    case kind64:
        return image64.hasContent();
    default:
        return false;
    }
}

bool CMangaLayer::hasMovableContent() const
{
    if (attributes.locked)
        return false;
    switch (kind) {
    case kind1:
    case kind8:
    case kind32:
        return hasContent();
    case kindText:
    case kindFolder:
        return true;
    case kindVector:
        for (int32_t i = 0; i < vectors.count(); ++i) {
            const CMangaVector* object = vectors.at(i);
            if (object && vectors.isSelected(i) && object->prop.visible
                && object->prop.kind != layerContentFrameSetKind)
                return true;
        }
        return false;
    default:
        return false;
    }
}

int64_t CMangaLayer::memorySize() const
{
    int64_t bytes = int64_t(image1.memorySize()) + int64_t(image8.memorySize()) + int64_t(image32.memorySize())
        + int64_t(image64.memorySize());
    bytes += layerLevelBytes(pyramid1) + layerLevelBytes(pyramid8) + layerLevelBytes(pyramid32);
    bytes += imageBytes32(vectorViewImage);
    for (int32_t i = 0; i < cacheSlotCount; ++i)
        bytes += imageBytes32(cacheImage[i]) + imageBytes32(clipCacheImage[i]);
    if (kind == kindVector)
        for (int32_t i = 0; i < vectors.count(); ++i)
            if (const CMangaVector* object = vectors.at(i))
                bytes += object->memorySize();
    if (materials.hasMaterials())
        bytes += materials.memoryUse();
    bytes += int64_t(edgeMask.memorySize()) + int64_t(edgeMaskWork.memorySize()) + int64_t(edgeImage.memorySize());
    return bytes + layerLevelBytes(edgePyramid);
}

bool CMangaLayer::drawToImage(CImage32& target, bool contentOnly)
{
    if (kind != kind1 && kind != kind8 && kind != kind32)
        return false;
    const TRect area = contentOnly ? getContentBounds() : TRect(0, 0, getWidth(), getHeight());
    if (area.w <= 0 || area.h <= 0 || !target.resize(area.w, area.h))
        return false;
    target.fill(0);
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.color = layerContentOpaque;
    switch (kind) {
    case kind1:
        blend.blendImage1(target, -area.x, -area.y, image1);
        break;
    case kind8:
        blend.blendImage8(target, -area.x, -area.y, image8);
        break;
    default:
        blend.blendImage(target, -area.x, -area.y, image32);
        break;
    }
    return true;
}

namespace {

template <class Image>
void layerTakePixels(Image& target, const Image& source, ELayerPixels pixels)
{
    if (pixels == ELayerPixels::shared)
        target.shareFrom(source);
    else
        target.copyFrom(source);
}

template <class Pyramid>
void layerTakeLevels(Pyramid& target, const Pyramid& source, ELayerPixels pixels)
{
    if constexpr (std::is_same_v<Pyramid, CMipmapTile>) {
        if (pixels == ELayerPixels::shared)
            shareLevels32(target, source);
        else
            copyLevels32(target, source);
    } else {
        if (pixels == ELayerPixels::shared)
            shareLevels8(target, source);
        else
            copyLevels8(target, source);
    }
}

} // namespace

void CMangaLayer::copyFrom(CMangaLayer& target, CMangaLayer& source, CMangaDocument* document, ELayerPixels pixels)
{
    copyAttributes(target, source, document);
    if (&target == &source)
        return;
    switch (target.kind) {
    case kind32:
        target.setSize(source.image32.width(), source.image32.height());
        layerTakePixels(target.image32, source.image32, pixels);
        layerTakeLevels(target.pyramid32, source.pyramid32, pixels);
        if (target.attributes.effect > 0)
            target.updateEdgeEffect(nullptr);
        break;
    case kind8:
        target.setSize(source.image8.width(), source.image8.height());
        layerTakePixels(target.image8, source.image8, pixels);
        layerTakeLevels(target.pyramid8, source.pyramid8, pixels);
        target.rebuildHalftone(true);
        target.refreshHalftone();
        break;
    case kind1:
        target.setSize(source.image1.width(), source.image1.height());
        layerTakePixels(target.image1, source.image1, pixels);
        layerTakeLevels(target.pyramid1, source.pyramid1, pixels);
        break;
    case kindText:
        layerTakePixels(target.image32, source.image32, pixels);
        layerTakeLevels(target.pyramid32, source.pyramid32, pixels);
        break;
    default:
        break;
    }
    // The levels came as they stand: what the source owes them, the copy owes its own.
    target.owedLevels32 = source.owedLevels32;
    target.pyramidOwed = source.pyramidOwed;
    if (source.materials.hasMaterials())
        target.materials.copyFrom(source.materials);
}

void CMangaLayer::setImage32(const CImage32& image)
{
    if (image.width <= 1 && image.height <= 1)
        return;
    if (!image32.setFromImage(image))
        return;
    pyramid32.resetLevels();
    resizeThumbnail();
    rebuildPyramid();
}

void CMangaLayer::renderText(const TTextStyle& style)
{
    CImage32 image;
    style.render(image, document ? int32_t(document->getDpi()) : int32_t(CMangaDocumentBase::defaultDpi));
    setImage32(image);
}

} // namespace tolv
