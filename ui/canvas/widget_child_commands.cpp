#include "ui/canvas/widget_child.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/history/manga_undo.h"
#include "engine/image/qimage_convert.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/material/material_item.h"
#include "ui/canvas/widget_central.h"

namespace {

using tolv::RefreshFlag::CHILD;
using tolv::RefreshFlag::CHILD_R;
using tolv::RefreshFlag::LAYER;
using tolv::RefreshFlag::LAYER_R;
using tolv::RefreshFlag::NAVI;
using tolv::RefreshFlag::NAVI_R;
using tolv::RefreshFlag::BRUSH;

// The history's canvas-turn codes and the document's own numbering of the same turns.
enum class ECanvasTurn { right, left, mirror };
constexpr int32_t undoTurnCode(ECanvasTurn turn)
{
    return turn == ECanvasTurn::right ? 0 : turn == ECanvasTurn::left ? 1 : 3;
}
constexpr int32_t documentTurnCode(ECanvasTurn turn)
{
    return turn == ECanvasTurn::right ? 0 : turn == ECanvasTurn::left ? 1 : 2;
}

// The empty file in a partner's material folder that records the user's agreement to its terms.
const QString agreedFileName = QStringLiteral("agreed");

constexpr int32_t partnerKindCount = 2;

bool isPasteableLayerKind(const tolv::CMangaLayer* layer)
{
    return layer && !layer->isVectorLayer() && !layer->isFolder() && layer->kind != tolv::CMangaLayer::kindText;
}

} // namespace

// The turns share everything but their codes and the new centre.
static void turnCanvas(WidgetChild& child, ECanvasTurn turn)
{
    tolv::CMangaCanvas& c = child.canvas;
    tolv::CWaitCursorScope wait;
    double cx = 0.0;
    double cy = 0.0;
    c.view->getCenterOnCanvas(cx, cy);
    c.document->setModified();
    c.history->pushCanvasRotate(undoTurnCode(turn), std::string());
    {
        const TCentralProgressScope progress;
        c.document->rotateCanvas(documentTurnCode(turn), centralProgressCallback);
    }
    const double w = c.document->width;
    const double h = c.document->height;
    switch (turn) {
    case ECanvasTurn::left:
        c.view->centerOn(cy, h - cx);
        break;
    case ECanvasTurn::right:
        c.view->centerOn(w - cy, cx);
        break;
    case ECanvasTurn::mirror:
        c.view->centerOn(w - cx, cy);
        break;
    }
}

void WidgetChild::rotateCanvasLeft()
{
    turnCanvas(*this, ECanvasTurn::left);
    finishCanvasTurn(true);
}

void WidgetChild::rotateCanvasRight()
{
    turnCanvas(*this, ECanvasTurn::right);
    finishCanvasTurn(true);
}

void WidgetChild::mirrorCanvas()
{
    turnCanvas(*this, ECanvasTurn::mirror);
    finishCanvasTurn(false);
}

void WidgetChild::finishCanvasTurn(bool sizeChanged)
{
    if (sizeChanged) {
        canvas.view->markViewMoved(true);
        rebuildView();
    } else {
        repaintAll();
    }
    host_->refreshViews(LAYER | NAVI_R);
    afterInput();
}

void WidgetChild::resizeCanvas()
{
    tolv::CMangaDocument& document = *canvas.document;
    const std::optional<TCanvasResizeAnswer> answer = askCanvasResize(this, document);
    if (!answer)
        return;
    const bool sizeChanged = answer->width != document.width || answer->height != document.height;
    if (!sizeChanged && !(answer->deleteOutside && document.anyLayerNotCanvasAligned()))
        return;
    document.setModified();
    canvas.history->pushLayerList(document, std::string());
    {
        const TCentralProgressScope progress;
        document.resizeCanvas(answer->width, answer->height, std::clamp(answer->anchor, 0, 8), answer->deleteOutside,
                              centralProgressCallback);
    }
    canvas.view->markViewMoved(true);
    canvas.view->centerDocument();
    rebuildView();
    host_->refreshViews(NAVI_R | LAYER_R);
    afterInput();
}

void WidgetChild::changeResolution()
{
    tolv::CMangaDocument& document = *canvas.document;
    const std::optional<TResolutionAnswer> answer = askResolution(this, document);
    if (!answer)
        return;
    const int32_t width = std::min(answer->width, maxCloudSide);
    const int32_t height = std::min(answer->height, maxCloudSide);
    if (width != answer->width || height != answer->height) {
        // The size asked for is more than a canvas may have: the user hears of the smaller size
        // before it is made, and may stop.
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = AppContext::instance().accountText(8208);
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Ok;
        if (showCanvasBox(box) != QMessageBox::Ok)
            return;
    }
    const bool sameSize = width == document.width && height == document.height;
    if (sameSize && uint32_t(answer->dpi) == document.getDpi())
        return;
    {
        tolv::CWaitCursorScope wait;
        document.setModified();
        if (sameSize) {
            canvas.history->pushResolution(int32_t(document.getDpi()), answer->dpi, std::string());
            document.setDpi(answer->dpi);
            document.rebuildResolutionDependent();
            rebuildView();
        } else {
            canvas.history->pushLayerList(document, std::string());
            {
                const TCentralProgressScope progress;
                document.resizeImage(width, height, centralProgressCallback);
            }
            document.setDpi(answer->dpi);
            document.rebuildResolutionDependent();
            canvas.view->markViewMoved(true);
            canvas.view->centerDocument();
            rebuildView();
            host_->refreshViews(NAVI_R | LAYER_R);
        }
    }
    afterInput();
}

void WidgetChild::trimToSelection()
{
    tolv::CMangaDocument& document = *canvas.document;
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    if (!selection || selection->outline.edges.empty())
        return;
    TCanvasBoxRequest box;
    box.parent = this;
    box.icon = QMessageBox::Question;
    box.text = AppContext::instance().saveCloseText(10);
    // Cancel (and Escape) keeps the canvas: only Yes and No crop.
    box.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    box.defaultButton = QMessageBox::Yes;
    const QMessageBox::StandardButton answer = showCanvasBox(box);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No)
        return;
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        document.setModified();
        canvas.history->pushLayerList(document, std::string());
        const TCentralProgressScope progress;
        flags = canvas.event->trimCanvasToSelection(answer == QMessageBox::Yes, centralProgressCallback);
    }
    canvas.view->centerDocument();
    rebuildView();
    host_->refreshViews(flags | NAVI_R | CHILD | LAYER_R);
    afterInput();
}

void WidgetChild::copy()
{
    canvas.event->copyLayer();
}

void WidgetChild::cut()
{
    const tolv::RefreshFlags flags = canvas.event->cutLayer();
    repaintDirty();
    host_->refreshViews(flags);
    afterInput();
}

void WidgetChild::paste()
{
    const tolv::RefreshFlags flags = canvas.event->paste();
    repaintDirty();
    host_->refreshViews(flags);
    afterInput();
}

bool WidgetChild::isMaterialPasteTarget() const
{
    return host_->materialPasteOwns(this);
}

void WidgetChild::runZoomCommand(void (WidgetChild::*zoom)())
{
    if (isMaterialPasteTarget())
        return;
    {
        tolv::CWaitCursorScope wait;
        (this->*zoom)();
    }
    canvas.view->updateScrollBars();
    repaintAll();
    host_->refreshViews(BRUSH | NAVI);
    host_->updateStatusBar();
    emit canvasDisplayAreaChange();
}

void WidgetChild::setZoomKeepCentre1()
{
    canvas.view->control.setZoomKeepCenter(1.0);
    canvas.view->update();
}

void WidgetChild::setZoomKeepCentre2()
{
    canvas.view->control.setZoomKeepCenter(2.0);
    canvas.view->update();
}

void WidgetChild::stepZoomIn()
{
    canvas.view->control.zoomIn();
}

void WidgetChild::stepZoomOut()
{
    canvas.view->control.zoomOut();
}

void WidgetChild::zoom100()
{
    runZoomCommand(&WidgetChild::setZoomKeepCentre1);
}

void WidgetChild::zoom200()
{
    runZoomCommand(&WidgetChild::setZoomKeepCentre2);
}

void WidgetChild::zoomIn()
{
    runZoomCommand(&WidgetChild::stepZoomIn);
}

void WidgetChild::zoomOut()
{
    runZoomCommand(&WidgetChild::stepZoomOut);
}

void WidgetChild::afterViewTurn(tolv::RefreshFlags flags)
{
    canvas.view->updateScrollBars();
    repaintAll();
    host_->refreshViews(flags);
    host_->updateStatusBar();
    emit canvasDisplayAreaChange();
}

void WidgetChild::flipView()
{
    {
        tolv::CWaitCursorScope wait;
        canvas.view->control.toggleMirror();
    }
    afterViewTurn(NAVI_R);
}

void WidgetChild::resetViewFlip()
{
    {
        tolv::CWaitCursorScope wait;
        if (canvas.view->transform.isMirrored())
            canvas.view->control.toggleMirror();
        canvas.view->control.resetRotation();
    }
    afterViewTurn(NAVI_R);
}

// Turning left raises the view's angle by a step, turning right lowers it; a mirrored view swaps them.
void WidgetChild::rotateViewLeft()
{
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags = canvas.event->rotateViewStep(nullptr, true, tolv::CMangaEngine::instance().settings()->rotateStep);
    }
    afterViewTurn(flags);
}

void WidgetChild::rotateViewRight()
{
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags = canvas.event->rotateViewStep(nullptr, false, tolv::CMangaEngine::instance().settings()->rotateStep);
    }
    afterViewTurn(flags);
}

void WidgetChild::dropMaterial(const QMap<int, QVariant>& item, const QPointF& point)
{
    const int kind = item.value(MaterialItem::CategoryRole, -1).toInt();
    if (kind < 0 || kind >= MaterialItem::categoryCount)
        return;
    const QString path = MaterialItem::dropFilePath(item, host_->dataFolder());
    if (!path.isEmpty())
        pasteMaterialFile(kind, path, point);
}

void WidgetChild::pasteMaterialFile(int kind, const QString& path, const QPointF& point)
{
    if (kind < 0 || kind >= MaterialItem::categoryCount || path.isEmpty())
        return;
    const QString dataFolder = host_->dataFolder();
    if (kind < partnerKindCount) {
        const QString folder = MaterialItem::libraryFolder(dataFolder) + MaterialItem::categoryName(kind);
        const QString agreed = folder + QLatin1Char('/') + agreedFileName;
        if (!QFile::exists(agreed)) {
            if (!askPartnerTerms(this, kind))
                return;
            QDir().mkpath(folder);
            QFile file(agreed);
            if (file.open(QIODevice::WriteOnly))
                file.close();
        }
    }
    const double r = viewRatio();
    double x = 0.0;
    double y = 0.0;
    canvas.view->screenToCanvas(point.x() * r, point.y() * r, x, y);
    if (kind < partnerKindCount || kind == MaterialItem::Item) {
        bool added = false;
        {
            tolv::CWaitCursorScope wait;
            QImage picture(path);
            if (picture.isNull())
                return;
            if (picture.depth() != 32)
                picture = picture.convertToFormat(QImage::Format_ARGB32);
            tolv::CImage32 image;
            if (!tolv::fromQImage(picture, image))
                return;
            added = canvas.event->addMaterial(image, int32_t(std::lround(x)), int32_t(std::lround(y)));
        }
        if (!added)
            return;
        repaintAll();
        host_->refreshViews(LAYER | NAVI_R);
        host_->selectPathTool();
        afterInput();
        return;
    }
    if (!isPasteableLayerKind(canvas.document->getActiveLayer()))
        return;
    host_->startMaterialPaste(this, path, x, y, kind == MaterialItem::Tile);
}

int WidgetChild::fillPreviewApplier(tolv::CFilterApplier& applier)
{
    tolv::CMangaPreview& preview = canvas.view->preview;
    applier.rect = preview.getSourceRect();
    const tolv::CMangaSelection* selection = canvas.document->activeSelectionMask();
    // The applier only reads the selection it borrows.
    applier.selection = selection && selection->mask.hasTiles()
                            ? const_cast<tolv::CImageTile<tolv::CImage8>*>(preview.selectionImage)
                            : nullptr;
    preview.getLayerOffsetAtLevel(applier.offsetX, applier.offsetY);
    // Above 200 % one preview pixel is less than a document pixel; a scale of 0 would divide by zero.
    applier.scale = std::max(1, int(std::lround(1.0 / preview.scale)));
    return applier.scale;
}

void WidgetChild::repaintCanvas()
{
    canvas.view->update();
    repaintAll();
}
