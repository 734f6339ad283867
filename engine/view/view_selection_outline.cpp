#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_control.h"

namespace tolv {

bool CMangaViewControl::drawSelectionOutline(QPainter& painter, int32_t phase, double ox, double oy, bool force)
{
    // The batch is this paint's outline alone: points of earlier outlines (a selection since
    // cleared or replaced) must not be painted again.
    outlineInBuffer = 0;
    pointBatch.clear();
    CMangaDocument* doc = view->document;
    CMangaSelection* selection = doc ? doc->activeSelectionMask() : nullptr;
    const TMangaSettings* settings = doc ? doc->settings : nullptr;
    // A floating transform carries its own outline; the selection pen shows the mask instead.
    if (!selection || selection->outline.edges.empty() || view->floatingTransform.isActive()
        || (settings && settings->selectionPenMode))
        return false;
    if (!(settings && (settings->selectionDisplay & 1)) && !force)
        return true;
    double sx = 0;
    double sy = 0;
    view->canvasToScreen(ox, oy, sx, sy);
    CMangaSelectionOutline& outline = selection->outline;
    outline.angle = -view->transform.angle;
    outline.zoom = view->transform.zoom;
    outline.mirror = view->transform.isMirrored() ? 1 : 0;
    outline.offsetX = 0;
    outline.offsetY = 0;
    const int32_t w = view->getWidth();
    const int32_t h = view->getHeight();
    const int32_t band = settings && settings->viewMarginBand ? 20 : 0;
    outline.clip = TRect(band, band, w - band, h - band);
    if (outline.edges.size() > outlinePointLimit) {
        // Too many points for the batch: draw them over a copy of the screen and paint that.
        outlineInBuffer = 1;
        view->cleanImage.resize(view->screenImage.width, view->screenImage.height);
        view->cleanImage.copy(0, 0, view->screenImage);
        outline.drawToImage(view->cleanImage, phase, int32_t(sx), int32_t(sy));
        view->cleanImage.draw(&painter);
    } else {
        outline.drawToPointBatch(pointBatch, phase, int32_t(sx), int32_t(sy));
    }
    return true;
}

} // namespace tolv
