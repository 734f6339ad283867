#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QPaintEvent>
#include <QPainter>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image_view.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_paint_geometry.h"

namespace {

double currentBrushSize()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    const tolv::TBrushInfo* brush = state ? state->getBrush() : nullptr;
    return brush ? brush->size : 0.0;
}

// Copies the part of an entry's image that lies in the device rectangle; entries whose image is not
// a screen image show through the screen image instead.
void drawPresentEntry(QPainter& painter, const tolv::TPresentEntry& entry, tolv::CImageView& screen)
{
    tolv::TRect r(entry.x, entry.y, entry.w, entry.h);
    auto* image = dynamic_cast<tolv::CImageView*>(entry.image);
    (image ? image : &screen)->drawRegion(&painter, r);
}

} // namespace

bool WidgetChild::repaintDirty()
{
    tolv::TRect bounds;
    if (!canvas.pendingUpdateBounds(bounds))
        return false;
    repaint(logicalRepaintRect(bounds, canvas.view->getDevicePixelRatio()));
    host_->setDebugStatus(
        1, QStringLiteral("repaint ( %1, %2, %3, %4 )").arg(bounds.x).arg(bounds.y).arg(bounds.w).arg(bounds.h));
    return true;
}

void WidgetChild::repaintAll()
{
    fullRedraw = true;
    repaint(0, 0, width(), height());
}

void WidgetChild::showEditorState(TEditorStateShown shown)
{
    switch (shown) {
    case TEditorStateShown::overlay:
        repaintAll();
        break;
    case TEditorStateShown::display:
        clearCacheAndRepaint();
        break;
    case TEditorStateShown::layout:
        rebuildView();
        break;
    }
}

void WidgetChild::requestMarkersRepaint()
{
    markersOnly = true;
    repaintAll();
}

void WidgetChild::clearCacheAndRepaint()
{
    canvas.view->clearCache();
    repaintAll();
}

void WidgetChild::checkRenderCache()
{
    const int64_t counter = int64_t(canvas.history->getChangeCounter());
    if (counter == renderCacheStamp)
        return;
    // The kept composite of the display level follows every region edit and restore by its
    // rectangle; a change of any other kind empties it.
    canvas.view->clearRenderCopies();
    if (canvas.document && !canvas.history->newestChangeFollowedByRectangle())
        canvas.document->invalidateComposite();
    renderCacheStamp = counter;
}

bool WidgetChild::isBrushCircleShown() const
{
    if (canvas.view->floatingTransform.isActive())
        return false;
    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    if (!engine.settings()->showBrushSize)
        return false;
    if (!engine.tool() || !engine.tool()->isBrushPaintingTool())
        return false;
    return canvas.view->isPointerInside();
}

void WidgetChild::showBrushCircle(double size, bool centred)
{
    centredCircleSize = size;
    circleOnly = true;
    circleCentred = centred;
    if (centred) {
        repaintAll();
        return;
    }
    const int d =
        brushCircleDiameter(currentBrushSize(), canvas.view->transform.zoom, canvas.view->getDevicePixelRatio());
    const tolv::TRect grown =
        brushCircleRect(families_->pointer.lastMovePos.x(), families_->pointer.lastMovePos.y(), d);
    tolv::TRect region = grown;
    region.unite(lastCircleRect);
    lastCircleRect = grown;
    fullRedraw = true;
    repaint(region.x, region.y, region.w, region.h);
}

void WidgetChild::redudBrushCircle(QPainter& painter, bool centred)
{
    const double size = centred ? centredCircleSize : currentBrushSize();
    const QPointF centre = centred ? QPointF(width() * 0.5, height() * 0.5) : families_->pointer.lastMovePos;
    const TBrushCircleRadii radii =
        brushCircleRadii(size, canvas.view->transform.zoom, canvas.view->getDevicePixelRatio());
    if (radii.black <= 0.0)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawEllipse(centre, radii.black, radii.black);
    if (radii.white > 0.0) {
        painter.setPen(QColor(255, 255, 255, 255));
        painter.drawEllipse(centre, radii.white, radii.white);
    }
}

void WidgetChild::drawSelectionMarkers(QPainter& painter, const tolv::TRect& part)
{
    tolv::CMangaViewControl& control = canvas.view->control;
    if (control.outlineInBuffer) {
        canvas.view->cleanImage.setDevicePixelRatio(canvas.view->screenImage.devicePixelRatio());
        canvas.view->cleanImage.drawRegion(&painter, part);
        return;
    }
    const double r = canvas.view->screenImage.devicePixelRatio();
    for (const tolv::TOutlinePoint& point : control.pointBatch) {
        painter.setPen(QColor::fromRgb(point.colour & 0xFFFFFF));
        painter.drawPoint(QPointF(point.x / r, point.y / r));
    }
}

void WidgetChild::paintEvent(QPaintEvent* event)
{
    if (!readyToRedud)
        return;
    QPainter painter(this);
    painter.save();
    paintView(painter, event->rect());
    painter.restore();
    paintScrollBarGutter(painter, event->region());
}

void WidgetChild::paintScrollBarGutter(QPainter& painter, const QRegion& exposed)
{
    // The strip under the scroll bars and the corner between them are the canvas's own too. The style
    // sheet leaves each bar's end margins unpainted, so whatever lay beneath would stay on screen there:
    // the sub-window draws its title bar, close button and all, while a one-pixel shrink of the document
    // area takes its maximised state for a moment, and nothing paints that corner again.
    const QRegion viewArea(0, 0, width() - scrollBarThickness, height() - scrollBarThickness);
    const QRegion gutter = exposed.intersected(QRegion(rect()).subtracted(viewArea));
    for (const QRect& part : gutter)
        painter.fillRect(part, palette().window());
}

void WidgetChild::paintView(QPainter& painter, const QRect& exposed)
{
    tolv::CImageView& screen = canvas.view->screenImage;
    std::vector<tolv::TPresentEntry>& pending = canvas.view->presentList;
    if (canvas.document->isBusy() || tolv::isEditBusy()) {
        screen.draw(&painter);
        pending.clear();
        return;
    }
    const tolv::TRect part = devicePartOfLogical(exposed, screen.devicePixelRatio());
    const bool showCircle = isBrushCircleShown();
    if (fullRedraw) {
        fullRedraw = false;
        if (!circleOnly && !markersOnly) {
            tolv::TViewUpdateOptions options;
            options.refreshScrollBuffer = 1;
            options.present = 0;
            canvas.view->invalidate(options);
        }
        screen.drawRegion(&painter, part);
        if (circleOnly) {
            circleOnly = false;
            redudBrushCircle(painter, circleCentred);
            return;
        }
        if (markersOnly)
            drawSelectionMarkers(painter, part);
        markersOnly = false;
        if (showCircle)
            redudBrushCircle(painter, false);
        pending.clear();
        return;
    }
    if (pending.empty()) {
        screen.drawRegion(&painter, part);
        return;
    }
    // Each pending entry comes from its own image: the view may present from more than one.
    for (const tolv::TPresentEntry& entry : pending)
        drawPresentEntry(painter, entry, screen);
    pending.clear();
    if (canvas.event->strokeHandler().strokeActive && showCircle)
        redudBrushCircle(painter, false);
}
