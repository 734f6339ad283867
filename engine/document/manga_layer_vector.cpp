/*
 * Draws a layer's vector objects and answers questions about its selection. Full rendering goes
 * band by band through one reused image, while the preview is drawn straight into its target at
 * reduced scale. Both walk the list from index 0 up and skip null or invisible objects. The
 * selection methods share the flags in vectors, which selectVectorObjects rewrites and the
 * rotation, centre and insertion code read.
 */
#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Canvas rows drawn at a time: one band image of the canvas width is all the memory the
// rendering needs beyond the target.
constexpr int32_t vectorLayerBandRows = 256;

} // namespace

void CMangaLayer::renderVectorLayer(CImageTile<CImage32>& target, ProgressCallback progress)
{
    if (!isVectorLayer() || !document || document->width <= 0 || document->height <= 0)
        return;
    const int32_t canvasW = document->width;
    const int32_t canvasH = document->height;
    CImage32 band;
    if (!band.resize(canvasW, vectorLayerBandRows))
        return;
    TVectorRenderParam param;
    param.scaleX = double(target.width()) / canvasW;
    param.scaleY = double(target.height()) / canvasH;
    param.aa = attributes.aa;
    TVectorRenderCache cache;
    TLayerBlend paste;
    // Bands are ORed into the target, which is not cleared here, so pixels it already holds are
    // combined with the new ones.
    paste.op = PASTE_OR;
    // The loop includes lastBand, so a partial band at the bottom is drawn: a height of 600 gives
    // 600 / 256 = 2 and bands starting at rows 0, 256 and 512. A height of 512 also gives 2, and
    // its last band starts just past the canvas.
    const int32_t lastBand = canvasH / vectorLayerBandRows;
    for (int32_t i = 0; i <= lastBand; ++i) {
        // The same band image serves every pass; without this, the previous band's pixels would be
        // pasted again lower down.
        band.fill(0);
        // Moves the band's first row to row 0 of the image: for i = 2 the offset is -512.
        param.offsetY = -double(vectorLayerBandRows) * i;
        for (int32_t k = 0; k < vectors.count(); ++k) {
            const CMangaVector* object = vectors.at(k);
            if (!object || !object->prop.visible)
                continue;
            // One cache serves all objects, so each must be prepared immediately before it is
            // rendered.
            CMangaVector::prepareRender(*object, cache, canvasW, vectorLayerBandRows, param);
            CMangaVector::render(*object, band, param, cache, -1);
        }
        target.pasteImage(paste, 0, vectorLayerBandRows * i, band);
        reportProgressCount(progress, i, lastBand);
    }
    target.collapseUniformTiles();
}

void CMangaLayer::renderVectorPreview(CImage32& target)
{
    if (!isVectorLayer() || !document || document->width <= 0 || document->height <= 0)
        return;
    TVectorImageParam param;
    // A canvas 1000 wide and a target 250 wide give a scale of 0.25. The target is not cleared
    // here; refreshVectorPreview does that before calling.
    param.scaleX = double(target.width) / document->width;
    param.scaleY = double(target.height) / document->height;
    for (int32_t k = 0; k < vectors.count(); ++k) {
        const CMangaVector* object = vectors.at(k);
        if (object && object->prop.visible)
            CMangaVector::renderToImage(*object, target, param);
    }
}

void CMangaLayer::rotateSelected(double angle, double cx, double cy)
{
    if (!isVectorLayer())
        return;
    for (int32_t k = 0; k < vectors.count(); ++k) {
        CMangaVector* object = vectors.at(k);
        if (!object || !vectors.isSelected(k))
            continue;
        object->rotate(angle, cx, cy);
        // The running total is kept beside the turned geometry and is not wrapped at a full turn.
        object->rotation += angle;
    }
}

bool CMangaLayer::hasSelectedPathObjects() const
{
    if (attributes.locked || !isVectorLayer())
        return false;
    for (int32_t k = 0; k < vectors.count(); ++k) {
        const CMangaVector* object = vectors.at(k);
        if (object && vectors.isSelected(k) && object->isPathKind())
            return true;
    }
    return false;
}

int32_t CMangaLayer::getSelectedPathCenter(double& x, double& y) const
{
    x = 0.0;
    y = 0.0;
    if (!isVectorLayer())
        return 0;
    int32_t n = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int32_t k = 0; k < vectors.count(); ++k) {
        const CMangaVector* object = vectors.at(k);
        if (!object || !vectors.isSelected(k) || !object->isPathKind())
            continue;
        double cx = 0.0;
        double cy = 0.0;
        object->getCenter(cx, cy);
        sumX += cx;
        sumY += cy;
        ++n;
    }
    // With nothing counted the outputs stay 0 and the division is avoided. Centres (10, 20) and
    // (30, 40) average to (20, 30).
    if (n > 0) {
        x = sumX / n;
        y = sumY / n;
    }
    return n;
}

// With two or more objects selected, the place is just above the highest one: indices 1 and 4 give
// 5. Otherwise it follows the current object, or is 0 in an empty list.
int32_t CMangaLayer::insertIndex() const
{
    if (vectors.countSelected() < 2)
        return vectors.count() == 0 ? 0 : vectors.currentIndex() + 1;
    int32_t highest = 0;
    for (int32_t k = 0; k < vectors.count(); ++k)
        if (vectors.isSelected(k))
            highest = k;
    return highest + 1;
}

void CMangaLayer::selectVectorObjects(const std::vector<int32_t>& indices)
{
    if (!isVectorLayer())
        return;
    vectors.clearSelection();
    // An index without an object is skipped, so the selection may still be empty when
    // ensureSelection runs.
    for (const int32_t index : indices)
        if (vectors.at(index))
            vectors.setSelected(index, true);
    vectors.ensureSelection();
}

bool CMangaLayer::hasVisibleObject() const
{
    if (!isVectorLayer())
        return false;
    for (int32_t k = 0; k < vectors.count(); ++k) {
        const CMangaVector* object = vectors.at(k);
        if (object && object->prop.visible)
            return true;
    }
    return false;
}

} // namespace tolv
