#include <cmath>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/vector_scene_render.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// A display image that shows nothing.
void vectorLayersClearImage(CImage32& image)
{
    image.resize(1, 1);
    image.fill(0);
}

// The comic frame gap in image pixels: millimetres at the document's resolution, with a pixel
// to spare, or pixels scaled.
double vectorLayersFrameGap(int32_t gap, int32_t unit, double scale, int32_t dpi)
{
    if (unit == 1)
        return gap * scale;
    return cmToPixel(gap / 10.0 * scale, dpi) + 1.0;
}

} // namespace

void CMangaView::updateVectorLayers(int32_t index)
{
    if (!document)
        return;
    if (index != -1) {
        updateVectorLayer(index);
        return;
    }
    for (int32_t i = 0; i < document->layers.count(); ++i)
        updateVectorLayer(i);
}

void CMangaView::updateVectorLayer(int32_t index)
{
    if (!document)
        return;
    CMangaLayer* layer = document->getLayer(index);
    if (!layer || !layer->isVectorLayer())
        return;
    CMangaVectorList& objects = layer->vectors;
    bool anyVisible = false;
    for (int32_t i = 0; i < objects.count(); ++i)
        if (CMangaVector* object = objects.at(i)) {
            object->displayedVisible = object->prop.visible;
            anyVisible = anyVisible || object->displayedVisible != 0;
        }
    if (!layer->attributes.visible)
        return;
    CImage32& image = layer->vectorViewImage;
    if (!anyVisible) {
        vectorLayersClearImage(image);
        return;
    }

    // The image covers what a whole-view render composites, at the display level's scale.
    const TViewLevel level = transform.levelForZoom();
    setRenderScale();
    const double scale = level.scale;
    TRect r = fullRenderBounds();
    if (!clipToDocument(r)) {
        vectorLayersClearImage(image);
        return;
    }
    if (transform.zoom < 1.0)
        alignToLevel(r, scale);
    vectorOriginX = r.x;
    vectorOriginY = r.y;
    if (!image.resize(int32_t(r.w * scale), int32_t(r.h * scale))) {
        vectorLayersClearImage(image);
        return;
    }
    image.fill(0);

    TVectorImageParam base;
    base.scaleX = scale;
    base.scaleY = scale;
    base.originX = -r.x * scale;
    base.originY = -r.y * scale;
    base.aa = layer->attributes.aa;
    base.marks = 1;
    const TMangaSettings* settings = document->settings;
    const bool editMarks = vectorEditMarks != 0;
    if (editMarks && settings) {
        const int32_t dpi = int32_t(document->getDpi());
        base.frameGapX = vectorLayersFrameGap(settings->frameGapX, settings->frameGapUnit, scale, dpi);
        base.frameGapY = vectorLayersFrameGap(settings->frameGapY, settings->frameGapUnit, scale, dpi);
    }
    // A move in progress drags the selected objects, and the whole content of layers that move
    // with the active one: linked layers and those inside the active folder.
    const CMangaLayer* active = document->getActiveLayer();
    const bool activeLayer = index == document->getActiveIndex();
    const bool movesWithActive = active
        && ((layer->group != -1 && layer->group == active->group)
            || (active->isFolder() && document->isInsideFolder(index, active->id)));
    const double moveX = std::floor(layer->getMoveOffsetX() + 0.5);
    const double moveY = std::floor(layer->getMoveOffsetY() + 0.5);
    for (int32_t i = 0; i < objects.count(); ++i) {
        const CMangaVector* object = objects.at(i);
        if (!object || !object->displayedVisible)
            continue;
        TVectorImageParam param = base;
        if (movesWithActive || objects.isSelected(i)) {
            param.moveX = moveX;
            param.moveY = moveY;
        }
        if (editMarks && activeLayer && i == objects.currentIndex()) {
            param.selectedPoint = selectedVectorPoint;
            param.selected = 1;
        }
        // A scene's guides come out in pixels of this image; the snapping tools work in the
        // document's.
        if (CMangaVector::renderToImage(*object, image, param) && object->prop.kind == CMangaVector::kindScene3D
            && object->prop.visible)
            mapSceneGuidesToDocument(*object, param.scaleX, param.scaleY);
    }
}

} // namespace tolv
