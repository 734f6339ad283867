#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/base/wait_cursor.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/erase_paint.h"
#include "engine/edit/mask_paint.h"
#include "engine/history/layer_region_entry.h"
#include "engine/history/manga_undo.h"
#include "engine/io/clipboard_image.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr RefreshFlags cutFlags = RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::CHILD;
constexpr RefreshFlags pasteFlags =
    RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD | RefreshFlag::LAYER_R;
// Kind of the object a paste makes on a vector layer.
constexpr uint32_t pastedObjectKind = 11;

// What a copy keeps of a pixel under selection value m: alpha a + m - 255 (nothing at 0 or
// below), the ink v - (255 - m), a bit only where m is 128 or more.
template <class TileImage>
void keepSelectedPixels(CImageTile<TileImage>& image, const CImageTile<CImage8>& mask, int32_t bx, int32_t by)
{
    using Tiles = CImageTile<TileImage>;
    for (int32_t j = 0; j < image.height(); ++j)
        for (int32_t i = 0; i < image.width(); ++i) {
            const uint32_t m = mask.getPixel8(bx + i, by + j);
            if (m == 255)
                continue;
            if constexpr (Tiles::isDepth32) {
                const uint32_t p = image.getPixel32(i, j);
                const uint32_t a = p >> 24;
                image.setPixel(i, j, a + m > 255 ? (p & 0x00ffffffu) | ((a + m - 255) << 24) : 0u);
            } else if constexpr (Tiles::isDepth8) {
                const uint32_t v = image.getPixel8(i, j);
                image.setPixel(i, j, uint8_t(v + m > 255 ? v + m - 255 : 0));
            } else {
                if (m < 128)
                    image.setPixel(i, j, 0);
            }
        }
}

// The selected part of a layer image as its own image, layer pixel (u, v) at
// (u + ofsx - bx, v + ofsy - by), reduced by the copy rule.
template <class TileImage>
bool copySelectedPart(const CMangaLayer& layer, CImageTile<TileImage>& image, const CImageTile<CImage8>& mask,
                      const TRect& bounds, CImageTile<TileImage>& out)
{
    if (!out.resize(bounds.w, bounds.h))
        return false;
    out.copyRect(0, 0, image, bounds.x - layer.attributes.ofsx, bounds.y - layer.attributes.ofsy, bounds.w, bounds.h);
    keepSelectedPixels(out, mask, bounds.x, bounds.y);
    return true;
}

template <class TileImage>
bool putSelectedPart(const CMangaLayer& layer, CImageTile<TileImage>& image, const CImageTile<CImage8>& mask,
                     const TRect& bounds)
{
    CImageTile<TileImage> part;
    return copySelectedPart(layer, image, mask, bounds, part) && toClipboard(part);
}

// A layer image without a selection: a layer reaching left of or above the canvas gives up its
// empty columns and rows there, the rest goes whole.
template <class TileImage>
void putLayerImage(const CMangaLayer& layer, CImageTile<TileImage>& image)
{
    if (layer.attributes.ofsx >= 0 && layer.attributes.ofsy >= 0) {
        toClipboard(image);
        return;
    }
    const TRect content = image.getContentBounds();
    const int32_t x = content.isNull() ? 0 : content.x;
    const int32_t y = content.isNull() ? 0 : content.y;
    CImageTile<TileImage> part;
    if (!part.resize(image.width() - x, image.height() - y))
        return;
    part.copyRect(0, 0, image, x, y, part.width(), part.height());
    toClipboard(part);
}

bool putLayerSelection(CMangaLayer& layer, const CImageTile<CImage8>& mask, const TRect& bounds)
{
    if (layer.kind == CMangaLayer::kind1)
        return putSelectedPart(layer, layer.image1, mask, bounds);
    if (layer.kind == CMangaLayer::kind8)
        return putSelectedPart(layer, layer.image8, mask, bounds);
    return putSelectedPart(layer, layer.image32, mask, bounds);
}

template <class Image>
constexpr int32_t pastedDepth()
{
    return std::is_same_v<Image, CImage32> ? 32 : std::is_same_v<Image, CImage8> ? 8 : 1;
}

template <class TileImage>
bool pasteIntoLayerImage(CImageTile<TileImage>& target, const TileImage& image, int32_t x, int32_t y)
{
    return target.width() >= x + image.width && target.height() >= y + image.height
        && target.pasteImage({}, x, y, image);
}

} // namespace

// The clipboard. copyLayer puts the active layer's
// selected part (or the whole image, a folder's rendering, a text's image) on the clipboard
// and records where it came from; cutLayer does so and takes the part off the layer ("Cut"):
// 0x121, 0 without a selection in force or on a vector layer. paste adds the clipboard's
// picture as a new layer of its depth above the active one, or as an image object on a
// vector layer, at the copy's origin in the document it came from, else at (0, 0): 0x9A0, 0
// without a picture. A picture that the new layer cannot hold is refused (false).
void CMangaEventClipboard::copyLayer()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return;
    CWaitCursorScope wait;
    TMangaSettings* settings = document->settings;
    int32_t originX = 0;
    int32_t originY = 0;
    CMangaSelection* selection = document->activeSelectionMask();
    const bool selected = isSelectionInForce(selection);
    const TRect bounds = selected ? selection->mask.getContentBounds() : TRect();
    if (layer->kind == CMangaLayer::kindText) {
        toClipboard(layer->image32);
    } else if (layer->isFolder()) {
        CImageTile<CImage32> rendering;
        if (rendering.resize(document->width, document->height)) {
            renderLayerToTiles(*document, rendering, *layer);
            if (selected && !bounds.isNull()) {
                CImageTile<CImage32> part;
                if (part.resize(bounds.w, bounds.h)) {
                    part.copyRect(0, 0, rendering, bounds.x, bounds.y, bounds.w, bounds.h);
                    keepSelectedPixels(part, selection->mask, bounds.x, bounds.y);
                    toClipboard(part);
                    originX = bounds.x;
                    originY = bounds.y;
                }
            } else {
                toClipboard(rendering);
            }
        }
    } else if (layer->isPixelKind()) {
        if (selected && !bounds.isNull()) {
            putLayerSelection(*layer, selection->mask, bounds);
            originX = bounds.x;
            originY = bounds.y;
        } else if (layer->kind == CMangaLayer::kind1) {
            putLayerImage(*layer, layer->image1);
        } else if (layer->kind == CMangaLayer::kind8) {
            putLayerImage(*layer, layer->image8);
        } else {
            putLayerImage(*layer, layer->image32);
        }
    }
    if (settings) {
        // A layer that puts nothing on the clipboard keeps the origin of the last copy.
        if (layer->isPixelKind() || layer->isFolder() || layer->kind == CMangaLayer::kindText) {
            settings->clipOffsetX = originX;
            settings->clipOffsetY = originY;
        }
        settings->clipSource = document;
        settings->setCopyDpi(document->getDpi());
    }
}

RefreshFlags CMangaEventClipboard::cutLayer()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    CWaitCursorScope wait;
    TMangaSettings* settings = document->settings;
    CMangaSelection* selection = document->activeSelectionMask();
    const TRect bounds = isSelectionInForce(selection) ? selection->mask.getContentBounds() : TRect();
    if (settings)
        settings->clipSource = document;
    if (bounds.isNull())
        return RefreshFlag::NONE;
    if (settings) {
        settings->clipOffsetX = bounds.x;
        settings->clipOffsetY = bounds.y;
    }
    const TRect r(bounds.x - layer->attributes.ofsx, bounds.y - layer->attributes.ofsy, bounds.w, bounds.h);
    const int32_t index = document->getActiveIndex();
    if (layer->isPixelKind()) {
        pushLayerRegionEntry(*state_.undo, *layer, r, index, "Cut");
        putLayerSelection(*layer, selection->mask, bounds);
        paintMaskIntoLayer(*layer, selection->mask, bounds, nullptr, erasePaint());
        layer->setModified();
        document->setModified();
    }
    if (layer->isVectorLayer())
        return RefreshFlag::NONE;
    state_.view->notifyLayerChanged(*layer, r);
    return cutFlags;
}

RefreshFlags CMangaEventClipboard::paste()
{
    CImage32 image32;
    CImage8 image8;
    CImage1 image1;
    int32_t depth = 0;
    if (!readClipboardImage(image32, image8, image1, depth, CMangaDocument::maxCanvasSide))
        return RefreshFlag::NONE;
    if (depth == 32)
        pasteImage32(image32, "Paste (32bpp)");
    else if (depth == 8)
        pasteImage8(image8, "Paste (8bpp)");
    else
        pasteImage1(image1, "Paste (1bpp)");
    return pasteFlags;
}

void CMangaEventClipboard::pasteOrigin(int32_t& x, int32_t& y) const
{
    const CMangaDocument* document = owner_.getDocument();
    x = 0;
    y = 0;
    if (document && document->settings)
        document->settings->getPasteOrigin(document, x, y);
}

bool CMangaEventClipboard::pasteImage32(const CImage32& image, std::string name)
{
    int32_t x = 0;
    int32_t y = 0;
    pasteOrigin(x, y);
    return pasteImage32At(image, x, y, std::move(name));
}

bool CMangaEventClipboard::pasteImage8(const CImage8& image, std::string name)
{
    int32_t x = 0;
    int32_t y = 0;
    pasteOrigin(x, y);
    return pasteImage8At(image, x, y, std::move(name));
}

bool CMangaEventClipboard::pasteImage1(const CImage1& image, std::string name)
{
    int32_t x = 0;
    int32_t y = 0;
    pasteOrigin(x, y);
    return pasteImage1At(image, x, y, std::move(name));
}

template <class Image>
bool CMangaEventClipboard::pasteImageAt(const Image& image, int32_t x, int32_t y, std::string name)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !state_.undo || !state_.view || image.width < 1 || image.height < 1)
        return false;
    // The new layer has to hold the picture at its place; one that cannot is refused whole.
    const int64_t needW = std::max<int64_t>(active->getWidth(), int64_t(image.width) + x);
    const int64_t needH = std::max<int64_t>(active->getHeight(), int64_t(image.height) + y);
    if (x < 0 || y < 0 || needW > CMangaDocument::maxCanvasSide || needH > CMangaDocument::maxCanvasSide)
        return false;
    CWaitCursorScope wait;
    const int32_t activeIndex = document->getActiveIndex();
    constexpr int32_t depth = pastedDepth<Image>();
    if (active->isVectorLayer()) {
        CImageTile<Image> tiled;
        if (!tiled.resize(image.width, image.height) || !tiled.pasteImage({}, 0, 0, image))
            return false;
        CMangaVector* object = active->vectors.insertNewSelected(active->insertIndex());
        if (!object)
            return false;
        object->document = document;
        state_.undo->pushVectorObjectAdded(activeIndex, active->vectors.currentIndex(), std::move(name));
        if constexpr (depth == 32)
            object->setImage32(tiled, pastedObjectKind);
        else if constexpr (depth == 8)
            object->setImage8(tiled, pastedObjectKind);
        else
            object->setImage1(tiled, pastedObjectKind);
        object->setPosition(x, y);
        object->prop.dpi = int32_t(document->getDpi());
        owner_.refreshVectorLayer(*active, object);
        return true;
    }
    int32_t index = -1;
    CMangaLayer* layer = depth == 32 ? document->addLayer32(index, true, false)
        : depth == 8                 ? document->addLayer8(index, true, 0)
                                     : document->addLayer1(index, true);
    if (!layer)
        return false;
    bool placed = layer->setSize(int32_t(needW), int32_t(needH));
    if constexpr (depth == 32)
        placed = placed && pasteIntoLayerImage(layer->image32, image, x, y);
    else if constexpr (depth == 8)
        placed = placed && pasteIntoLayerImage(layer->image8, image, x, y);
    else
        placed = placed && pasteIntoLayerImage(layer->image1, image, x, y);
    if (!placed) {
        // A picture the new layer cannot hold is refused: the layer goes again, nothing recorded.
        document->deleteLayer(index);
        document->setActiveLayer(activeIndex);
        return false;
    }
    state_.undo->pushLayerAdded(index, std::move(name));
    state_.view->notifyLayerReplaced(*layer);
    document->setModified();
    return true;
}

bool CMangaEventClipboard::pasteImage32At(const CImage32& image, int32_t x, int32_t y, std::string name)
{
    return pasteImageAt(image, x, y, std::move(name));
}

bool CMangaEventClipboard::pasteImage8At(const CImage8& image, int32_t x, int32_t y, std::string name)
{
    return pasteImageAt(image, x, y, std::move(name));
}

bool CMangaEventClipboard::pasteImage1At(const CImage1& image, int32_t x, int32_t y, std::string name)
{
    return pasteImageAt(image, x, y, std::move(name));
}

} // namespace tolv
