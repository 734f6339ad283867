/*
 * Brings a document back to a fresh state and handles what depends on page size and resolution.
 * reset builds on clearToEmpty and adds a first layer, while the comic guide methods turn
 * centimetres into pixels at the document's dpi to resize the canvas or to test whether it already
 * fits. The remaining methods walk over the layers to rebuild halftones, check alignment, clear
 * object flags or free pyramid levels.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "text/engine_text.h"

namespace tolv {

namespace {

// Engine text of the default layer name.
constexpr int32_t resetTextLayerName = 0;

// Caps the value, since a dpi above INT32_MAX would otherwise turn negative in the signed
// conversion.
int32_t resetDpi(uint32_t dpi)
{
    return dpi > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(dpi);
}

} // namespace

bool CMangaDocument::clearToEmpty(int32_t w, int32_t h)
{
    // The size is set first, so when it is refused the layers and selections have not been
    // cleared.
    if (!setCanvasSize(w, h))
        return false;
    layers.clear();
    selections.clear();
    // The mask takes the canvas size as clamped: masks and the canvas images always match.
    if (CMangaSelection* selection = addSelection()) {
        selection->mask.resize(width, height);
        selection->pyramid.resetLevels();
        selection->sizeThumbnail();
        selection->clearThumbnail();
    }
    return true;
}

bool CMangaDocument::reset(int32_t w, int32_t h, int32_t kind)
{
    if (!clearToEmpty(w, h))
        return false;
    int32_t index = -1;
    if (CMangaLayer* layer = layers.appendNew(index)) {
        layer->document = this;
        // Uses the canvas members rather than w and h, because setCanvasSize may have clamped
        // them.
        layer->setSize(width, height);
        layer->kind = kind;
        layer->resizeThumbnail();
        layer->clearThumbnail();
        // The layer keeps id 0, so the number is 1 and the next added layer takes id 1.
        const std::string number = std::to_string(nextLayerId());
        layer->setName(getEngineText(resetTextLayerName) + std::u16string(number.begin(), number.end()));
    }
    setActiveLayer(getActiveIndex());
    return true;
}

double CMangaDocument::comicPageWidthPx() const
{
    // Bleed counts once at each outer edge, also on a spread, where the two pages meet at the
    // spine. With bleed 0.3, width 18.2 and spine 1.0, a single page is 18.8 cm and a spread 38.0
    // cm.
    double cm = 2.0 * comicGuide.bleed + comicGuide.outerWidth;
    if (comicGuide.spread)
        cm += comicGuide.outerWidth + comicGuide.spineWidth;
    return cmToPixel(cm, resetDpi(dpi));
}

double CMangaDocument::comicPageHeightPx() const
{
    return cmToPixel(2.0 * comicGuide.bleed + comicGuide.outerHeight, resetDpi(dpi));
}

bool CMangaDocument::fitCanvasToComicGuide(int32_t anchor, ProgressCallback progress)
{
    if (!comicGuide.visible)
        return false;
    // Rounds up so that the last fraction of a pixel of the guide still lies on the canvas.
    const auto w = int32_t(std::ceil(comicPageWidthPx()));
    const auto h = int32_t(std::ceil(comicPageHeightPx()));
    return resizeCanvas(w, h, anchor, true, progress);
}

bool CMangaDocument::isCanvasFitToComicGuide() const
{
    if (!comicGuide.visible)
        return false;
    // One pixel of tolerance absorbs that rounding: a guide of 1000.2 pixels gives a canvas of
    // 1001, which is 0.8 off and still fits.
    return std::fabs(comicPageWidthPx() - width) <= 1.0 && std::fabs(comicPageHeightPx() - height) <= 1.0;
}

// The result is the number of layers in the document, not the number rebuilt; only 8-bit layers
// are touched.
int32_t CMangaDocument::rebuildResolutionDependent()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (layer && layer->kind == CMangaLayer::kind8) {
            layer->rebuildHalftone(true);
            layer->refreshHalftone();
        }
    }
    return layers.count();
}

bool CMangaDocument::anyLayerNotCanvasAligned() const
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (!layer || !layer->isPixelKind())
            continue;
        // A layer is aligned only with zero offset and exactly the canvas size, so that layer and
        // canvas coordinates are the same.
        if (layer->attributes.ofsx != 0 || layer->attributes.ofsy != 0 || layer->getWidth() != width
            || layer->getHeight() != height)
            return true;
    }
    return false;
}

void CMangaDocument::clearVectorObjectFlags()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (!layer || !layer->isVectorLayer())
            continue;
        for (int32_t k = 0; k < layer->vectors.count(); ++k)
            if (CMangaVector* object = layer->vectors.at(k))
                object->prop.flag = 0;
    }
}

// Drops only the reduced levels; the layers' own images are left alone.
void CMangaDocument::freeAllPyramidLevels()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        if (CMangaLayer* layer = layers.at(i)) {
            layer->pyramid32.clearLevels();
            layer->pyramid8.clearLevels();
            layer->pyramid1.clearLevels();
        }
    }
}

} // namespace tolv
