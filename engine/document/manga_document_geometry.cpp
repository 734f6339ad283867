#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/quarter_turn.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Sets the busy flag for the life of one whole-canvas operation.
class CGeometryBusy {
public:
    explicit CGeometryBusy(CMangaDocument& document) : document_(document) { document_.setBusy(true); }
    CGeometryBusy(const CGeometryBusy&) = delete;
    CGeometryBusy& operator=(const CGeometryBusy&) = delete;
    ~CGeometryBusy() { document_.setBusy(false); }

private:
    CMangaDocument& document_;
};

// Where the w x h image at (ox, oy) on a W x H canvas lies after the canvas turned.
void geometryTurnOffset(TQuarterTurn turn, int32_t canvasW, int32_t canvasH, int32_t w, int32_t h, int32_t& ox,
                        int32_t& oy)
{
    const int32_t x = ox;
    const int32_t y = oy;
    switch (turn) {
    case TQuarterTurn::right:
        ox = canvasH - (y + h);
        oy = x;
        break;
    case TQuarterTurn::left:
        ox = y;
        oy = canvasW - (x + w);
        break;
    case TQuarterTurn::mirror:
        ox = canvasW - (x + w);
        break;
    case TQuarterTurn::upsideDown:
        oy = canvasH - (y + h);
        break;
    case TQuarterTurn::half:
        ox = canvasW - (x + w);
        oy = canvasH - (y + h);
        break;
    }
}

void geometryTurnPreview(CImage32& image, TQuarterTurn turn)
{
    switch (turn) {
    case TQuarterTurn::right:
        image.rotate90();
        break;
    case TQuarterTurn::left:
        image.rotate270();
        break;
    case TQuarterTurn::mirror:
        image.flipHorizontal();
        break;
    case TQuarterTurn::upsideDown:
        image.flipVertical();
        break;
    case TQuarterTurn::half:
        image.rotate180();
        break;
    }
}

// Whether a pixel layer's image still sits as every pixel layer must: on the tile grid, at or
// left of and above the origin, covering the canvas.
bool geometryOnGrid(const CMangaLayer& layer, int32_t canvasW, int32_t canvasH)
{
    const TLayerAttributes& a = layer.attributes;
    return layer.isOffsetTileAligned() && a.ofsx <= 0 && a.ofsy <= 0 && a.ofsx + layer.getWidth() >= canvasW
        && a.ofsy + layer.getHeight() >= canvasH;
}

// One layer carried along a turn of the W x H canvas; the document already has its new size.
void geometryTurnLayer(CMangaLayer& layer, TQuarterTurn turn, int32_t canvasW, int32_t canvasH)
{
    if (layer.isPixelKind()) {
        geometryTurnOffset(turn, canvasW, canvasH, layer.getWidth(), layer.getHeight(), layer.attributes.ofsx,
                           layer.attributes.ofsy);
        switch (layer.kind) {
        case CMangaLayer::kind32:
            layer.image32.turn(turn);
            break;
        case CMangaLayer::kind8:
            layer.image8.turn(turn);
            break;
        default:
            layer.image1.turn(turn);
            break;
        }
    } else if (layer.isVectorLayer()) {
        for (int32_t i = 0; i < layer.vectors.count(); ++i)
            if (CMangaVector* object = layer.vectors.at(i))
                object->turnWithCanvas(turn, canvasW, canvasH);
        if (turnSwapsSides(turn))
            layer.swapSize();
        geometryTurnPreview(layer.vectorPreview, turn);
    }
    layer.materials.resizeImage(layer.getWidth(), layer.getHeight());
    layer.materials.render();
    // An image that reached past the canvas unevenly lands off the tile grid: it is placed
    // back on it around its content, which stays where the turn put it.
    if (layer.isPixelKind() && layer.document && !geometryOnGrid(layer, layer.document->width, layer.document->height))
        layer.moveContent(0, 0);
    layer.applySize(layer.getWidth(), layer.getHeight());
    layer.setModified();
}

} // namespace

bool CMangaDocument::resizeImage(int32_t w, int32_t h, ProgressCallback progress)
{
    CGeometryBusy busyScope(*this);
    const int32_t oldW = width;
    const int32_t oldH = height;
    if (!setCanvasSize(w, h))
        return false;
    // The factors come from the size the canvas took: a request beyond the limits scales the
    // layers to the held size, so that they keep matching the canvas.
    const double sx = double(width) / oldW;
    const double sy = double(height) / oldH;
    const int32_t n = layers.count();
    const int32_t s = selections.count();
    for (int32_t i = 0; i < n; ++i) {
        setProgressStep(i, n + s);
        layers.at(i)->resample(sx, sy, progress);
    }
    for (int32_t j = 0; j < s; ++j) {
        setProgressStep(n + j, n + s);
        selections.at(j)->resizeImage(width, height, progress);
    }
    clearProgressStep();
    for (TGuide& guide : guides()) {
        if (guide.direction == 0)
            guide.position *= sx;
        else if (guide.direction == 1)
            guide.position *= sy;
    }
    setActiveLayer(n > 0 ? getActiveIndex() : -1);
    return true;
}

void CMangaDocument::anchorOffset(int32_t w, int32_t h, int32_t anchor, int32_t& x, int32_t& y) const
{
    if (anchor < 0 || anchor > 8)
        anchor = 0;
    const int32_t column = anchor % 3;
    const int32_t row = anchor / 3;
    // Each half is truncated on its own, as the sizes are halved separately.
    const int32_t xs[3] = {0, width / 2 - w / 2, width - w};
    const int32_t ys[3] = {0, height / 2 - h / 2, height - h};
    x = xs[column];
    y = ys[row];
}

bool CMangaDocument::resizeCanvas(int32_t w, int32_t h, int32_t anchor, bool trim, ProgressCallback progress)
{
    int32_t x = 0;
    int32_t y = 0;
    anchorOffset(w, h, anchor, x, y);
    return resizeCanvasTo(TRect(x, y, w, h), trim, progress);
}

bool CMangaDocument::resizeCanvasTo(const TRect& rect, bool trim, ProgressCallback progress)
{
    CGeometryBusy busyScope(*this);
    if (!setCanvasSize(rect.w, rect.h))
        return false;
    const int32_t n = layers.count();
    const int32_t s = selections.count();
    for (int32_t i = 0; i < n; ++i) {
        layers.at(i)->resizeCanvas(rect.x, rect.y, width, height, trim);
        reportProgressCount(progress, i, n + s);
    }
    for (int32_t j = 0; j < s; ++j) {
        selections.at(j)->resizeCanvas(rect.x, rect.y, width, height);
        reportProgressCount(progress, n + j, n + s);
    }
    for (TGuide& guide : guides()) {
        if (guide.direction == 0)
            guide.position -= rect.x;
        else if (guide.direction == 1)
            guide.position -= rect.y;
    }
    setActiveLayer(n > 0 ? getActiveIndex() : -1);
    return true;
}

bool CMangaDocument::rotateCanvas(int32_t code, ProgressCallback progress)
{
    if (code < 0 || code > 4)
        return false;
    CGeometryBusy busyScope(*this);
    const auto turn = TQuarterTurn(code);
    const int32_t oldW = width;
    const int32_t oldH = height;
    // The canvas takes its new size first, so that nothing turns when it cannot.
    const bool swaps = turnSwapsSides(turn);
    if (!setCanvasSize(swaps ? oldH : oldW, swaps ? oldW : oldH))
        return false;
    const int32_t n = layers.count();
    const int32_t s = selections.count();
    for (int32_t i = 0; i < n; ++i) {
        reportProgressCount(progress, i, n + s);
        geometryTurnLayer(*layers.at(i), turn, oldW, oldH);
    }
    for (int32_t j = 0; j < s; ++j) {
        reportProgressCount(progress, n + j, n + s);
        selections.at(j)->turn(turn, nullptr);
    }
    // A single page turns with the canvas; the pages of a spread stay side by side.
    if (swaps && comicGuide.present && !comicGuide.spread) {
        std::swap(comicGuide.outerWidth, comicGuide.outerHeight);
        std::swap(comicGuide.innerWidth, comicGuide.innerHeight);
    }
    setActiveLayer(n > 0 ? getActiveIndex() : -1);
    return true;
}

} // namespace tolv
