#include <algorithm>
#include <type_traits>

#include "engine/base/alloc_pixels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// The layer image and layer kind of a pixel depth.
template <class TileImage>
CImageTile<TileImage>& fromImageLayerImage(CMangaLayer& layer)
{
    if constexpr (std::is_same_v<TileImage, CImage32>)
        return layer.image32;
    else if constexpr (std::is_same_v<TileImage, CImage8>)
        return layer.image8;
    else
        return layer.image1;
}

template <class TileImage>
constexpr int32_t fromImageKind()
{
    if constexpr (std::is_same_v<TileImage, CImage32>)
        return CMangaLayer::kind32;
    else if constexpr (std::is_same_v<TileImage, CImage8>)
        return CMangaLayer::kind8;
    else
        return CMangaLayer::kind1;
}

// Resets the document to w x h with one layer of the depth, lets put fill its image, and
// brings the layer's derived images and the before-edit copy up to date.
template <class TileImage, class Put>
bool fromImageInit(CMangaDocument& doc, int32_t w, int32_t h, Put put)
{
    if (!doc.reset(w, h, fromImageKind<TileImage>()))
        return false;
    CMangaLayer* layer = doc.getActiveLayer();
    if (!layer)
        return true;
    put(fromImageLayerImage<TileImage>(*layer));
    layer->resizeThumbnail();
    layer->rebuildPyramid();
    doc.setActiveLayer(doc.getActiveIndex());
    return true;
}

template <class TileImage>
bool fromImageTiled(CMangaDocument& doc, const CImageTile<TileImage>& image)
{
    return fromImageInit<TileImage>(doc, image.width(), image.height(),
                                    [&image](CImageTile<TileImage>& target) { target.copyFrom(image); });
}

template <class TileImage>
bool fromImagePlain(CMangaDocument& doc, const TileImage& image)
{
    return fromImageInit<TileImage>(doc, image.width, image.height, [&image](CImageTile<TileImage>& target) {
        target.pasteImage(typename CImageTile<TileImage>::Params(), 0, 0, image);
    });
}

// The picture into the layer a band of tile rows at a time, each band's rows handed back to the system
// once it is in the tiles, and the picture freed at the end. A block of the band whose pixels are all one
// value becomes a slot of that fill without a tile, so a flat picture, or a scanned page's paper, costs
// the layer and its display levels next to nothing. The layer is fresh from the reset, all 0, so the
// band's OR into it is its copy.
bool fromImageReleasing(CMangaDocument& doc, CImage32& image)
{
    const bool made = fromImageInit<CImage32>(doc, image.width, image.height, [&image](CImageTile<CImage32>& target) {
        constexpr int32_t band = CImageTile<CImage32>::tileSize();
        for (int32_t row = 0; row < target.tilesY(); ++row) {
            const int32_t y = row * band;
            const int32_t rows = std::min(band, image.height - y);
            target.storeBandRow(row, image, y);
            releasePixelPages(image.rowWrite(y), uint64_t(rows) * uint64_t(image.stride));
        }
    });
    image.resize(1, 1);
    return made;
}

} // namespace

bool CMangaDocument::initFromImageReleasing(CImage32& image)
{
    return fromImageReleasing(*this, image);
}

bool CMangaDocument::initFromImage32(const CImageTile<CImage32>& image)
{
    return fromImageTiled(*this, image);
}

bool CMangaDocument::initFromImage32Taking(CImageTile<CImage32>& image)
{
    const bool made = fromImageInit<CImage32>(*this, image.width(), image.height(),
                                              [&image](CImageTile<CImage32>& target) { target.shareFrom(image); });
    image.clear();
    return made;
}

bool CMangaDocument::initFromImage8(const CImageTile<CImage8>& image)
{
    return fromImageTiled(*this, image);
}

bool CMangaDocument::initFromImage1(const CImageTile<CImage1>& image)
{
    return fromImageTiled(*this, image);
}

bool CMangaDocument::initFromImage(const CImage32& image)
{
    return fromImagePlain(*this, image);
}

bool CMangaDocument::initFromPlainImage8(const CImage8& image)
{
    return fromImagePlain(*this, image);
}

bool CMangaDocument::initFromPlainImage1(const CImage1& image)
{
    return fromImagePlain(*this, image);
}

} // namespace tolv
