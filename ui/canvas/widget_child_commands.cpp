#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/edit/texture_fill.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/history/manga_undo.h"
#include "engine/image/qimage_convert.h"
#include "engine/layerlist/layer_list_view.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_navi_view.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/common/debug_log.h"
#include "ui/material/material_item.h"
#include "ui/perspective3d/edit_scene3d_layer.h"

namespace {

using tolv::RefreshFlag::BRUSH;
using tolv::RefreshFlag::CHILD;
using tolv::RefreshFlag::CHILD_R;
using tolv::RefreshFlag::LAYER;
using tolv::RefreshFlag::LAYER_R;
using tolv::RefreshFlag::NAVI;
using tolv::RefreshFlag::NAVI_R;

// The layer list's selection from a layer: the layer's opacity replaces or adds to the selection.
constexpr int32_t selectFromOpacityMode = 0;
constexpr tolv::RefreshFlags layerListPressRefresh = NAVI_R | LAYER_R;
constexpr const char* rasterizeUndoName = "Layer Rasterize";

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

enum class ChildCommandAccountText { imageTooLarge = 8208 };
enum class ChildCommandCloseText { deleteOutsideCanvas = 10 };

} // namespace

// The turns share everything but their codes and the new centre.
static void turnCanvas(WidgetChild& child, ECanvasTurn turn)
{
    tolv::CMangaCanvas& c = canvasEngine(child);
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

void WidgetChildCommands::rotateCanvasLeft()
{
    turnCanvas(owner_, ECanvasTurn::left);
    finishCanvasTurn(true);
}

void WidgetChildCommands::rotateCanvasRight()
{
    turnCanvas(owner_, ECanvasTurn::right);
    finishCanvasTurn(true);
}

void WidgetChildCommands::mirrorCanvas()
{
    turnCanvas(owner_, ECanvasTurn::mirror);
    finishCanvasTurn(false);
}

void WidgetChildCommands::finishCanvasTurn(bool sizeChanged)
{
    if (sizeChanged) {
        owner_.canvas.view->markViewMoved(true);
        owner_.rebuildView();
    } else {
        owner_.repaintAll();
    }
    owner_.host_->refreshViews(LAYER | NAVI_R);
    owner_.afterInput();
}

void WidgetChildCommands::resizeCanvas()
{
    tolv::CMangaDocument& document = *owner_.canvas.document;
    const std::optional<TCanvasResizeAnswer> answer = askCanvasResize(&owner_, document);
    if (!answer)
        return;
    const bool sizeChanged = answer->width != document.width || answer->height != document.height;
    if (!sizeChanged && !(answer->deleteOutside && document.anyLayerNotCanvasAligned()))
        return;
    document.setModified();
    owner_.canvas.history->pushLayerList(document, std::string());
    {
        const TCentralProgressScope progress;
        document.resizeCanvas(answer->width, answer->height, std::clamp(answer->anchor, 0, 8), answer->deleteOutside,
                              centralProgressCallback);
    }
    owner_.canvas.view->markViewMoved(true);
    owner_.canvas.view->centerDocument();
    owner_.rebuildView();
    owner_.host_->refreshViews(NAVI_R | LAYER_R);
    owner_.afterInput();
}

void WidgetChildCommands::changeResolution()
{
    tolv::CMangaDocument& document = *owner_.canvas.document;
    const std::optional<TResolutionAnswer> answer = askResolution(&owner_, document);
    if (!answer)
        return;
    const int32_t width = std::min(answer->width, WidgetChild::maxCloudSide);
    const int32_t height = std::min(answer->height, WidgetChild::maxCloudSide);
    if (width != answer->width || height != answer->height) {
        // The size asked for is more than a canvas may have: the user hears of the smaller size
        // before it is made, and may stop.
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = AppContext::instance().accountText(int(ChildCommandAccountText::imageTooLarge));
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
            owner_.canvas.history->pushResolution(int32_t(document.getDpi()), answer->dpi, std::string());
            document.setDpi(answer->dpi);
            document.rebuildResolutionDependent();
            owner_.rebuildView();
        } else {
            owner_.canvas.history->pushLayerList(document, std::string());
            {
                const TCentralProgressScope progress;
                document.resizeImage(width, height, centralProgressCallback);
            }
            document.setDpi(answer->dpi);
            document.rebuildResolutionDependent();
            owner_.canvas.view->markViewMoved(true);
            owner_.canvas.view->centerDocument();
            owner_.rebuildView();
            owner_.host_->refreshViews(NAVI_R | LAYER_R);
        }
    }
    owner_.afterInput();
}

void WidgetChildCommands::trimToSelection()
{
    tolv::CMangaDocument& document = *owner_.canvas.document;
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    if (!selection || selection->outline.edges.empty())
        return;
    TCanvasBoxRequest box;
    box.parent = &owner_;
    box.icon = QMessageBox::Question;
    box.text = AppContext::instance().saveCloseText(int(ChildCommandCloseText::deleteOutsideCanvas));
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
        owner_.canvas.history->pushLayerList(document, std::string());
        const TCentralProgressScope progress;
        flags = owner_.canvas.event->trimCanvasToSelection(answer == QMessageBox::Yes, centralProgressCallback);
    }
    owner_.canvas.view->centerDocument();
    owner_.rebuildView();
    owner_.host_->refreshViews(flags | NAVI_R | CHILD | LAYER_R);
    owner_.afterInput();
}

void WidgetChildCommands::copy()
{
    owner_.canvas.event->copyLayer();
}

void WidgetChildCommands::cut()
{
    const tolv::RefreshFlags flags = owner_.canvas.event->cutLayer();
    owner_.repaintDirty();
    owner_.host_->refreshViews(flags);
    owner_.afterInput();
}

void WidgetChildCommands::paste()
{
    const tolv::RefreshFlags flags = owner_.canvas.event->paste();
    owner_.repaintDirty();
    owner_.host_->refreshViews(flags);
    owner_.afterInput();
}

bool WidgetChildCommands::isMaterialPasteTarget() const
{
    return owner_.host_->materialPasteOwns(&owner_);
}

void WidgetChildCommands::runZoomCommand(void (WidgetChildCommands::*zoom)())
{
    if (isMaterialPasteTarget())
        return;
    {
        tolv::CWaitCursorScope wait;
        (this->*zoom)();
    }
    owner_.afterViewMoved(BRUSH | NAVI);
}

void WidgetChildCommands::setZoomKeepCentre1()
{
    owner_.canvas.view->control.setZoomKeepCenter(1.0);
    owner_.canvas.view->update();
}

void WidgetChildCommands::setZoomKeepCentre2()
{
    owner_.canvas.view->control.setZoomKeepCenter(2.0);
    owner_.canvas.view->update();
}

void WidgetChildCommands::stepZoomIn()
{
    owner_.canvas.view->control.zoomIn();
}

void WidgetChildCommands::stepZoomOut()
{
    owner_.canvas.view->control.zoomOut();
}

void WidgetChildCommands::zoom100()
{
    runZoomCommand(&WidgetChildCommands::setZoomKeepCentre1);
}

void WidgetChildCommands::zoom200()
{
    runZoomCommand(&WidgetChildCommands::setZoomKeepCentre2);
}

void WidgetChildCommands::zoomIn()
{
    runZoomCommand(&WidgetChildCommands::stepZoomIn);
}

void WidgetChildCommands::zoomOut()
{
    runZoomCommand(&WidgetChildCommands::stepZoomOut);
}

void WidgetChildCommands::flipView()
{
    {
        tolv::CWaitCursorScope wait;
        owner_.canvas.view->control.toggleMirror();
    }
    owner_.afterViewMoved(NAVI_R);
}

void WidgetChildCommands::resetViewFlip()
{
    {
        tolv::CWaitCursorScope wait;
        if (owner_.canvas.view->transform.isMirrored())
            owner_.canvas.view->control.toggleMirror();
        owner_.canvas.view->control.resetRotation();
    }
    owner_.afterViewMoved(NAVI_R);
}

// Turning left raises the view's angle by a step, turning right lowers it; a mirrored view swaps them.
void WidgetChildCommands::rotateViewStep(bool left)
{
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags =
            owner_.canvas.event->rotateViewStep(nullptr, left, tolv::CMangaEngine::instance().settings()->rotateStep);
    }
    owner_.afterViewMoved(flags);
}

void WidgetChildCommands::dropMaterial(const QMap<int, QVariant>& item, const QPointF& point)
{
    const int kind = item.value(MaterialItem::CategoryRole, -1).toInt();
    if (kind < 0 || kind >= MaterialItem::categoryCount)
        return;
    const QString path = MaterialItem::dropFilePath(item, owner_.host_->dataFolder());
    if (!path.isEmpty())
        pasteMaterialFile(kind, path, point);
}

void WidgetChildCommands::pasteMaterialFile(int kind, const QString& path, const QPointF& point)
{
    if (kind < 0 || kind >= MaterialItem::categoryCount || path.isEmpty())
        return;
    const QString dataFolder = owner_.host_->dataFolder();
    if (kind < partnerKindCount) {
        const QString folder = MaterialItem::libraryFolder(dataFolder) + MaterialItem::categoryName(kind);
        const QString agreed = folder + QLatin1Char('/') + agreedFileName;
        if (!QFile::exists(agreed)) {
            if (!askPartnerTerms(&owner_, kind))
                return;
            QDir().mkpath(folder);
            QFile file(agreed);
            if (file.open(QIODevice::WriteOnly))
                file.close();
        }
    }
    const double r = owner_.viewRatio();
    double x = 0.0;
    double y = 0.0;
    owner_.canvas.view->screenToCanvas(point.x() * r, point.y() * r, x, y);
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
            added = owner_.canvas.event->addMaterial(image, int32_t(std::lround(x)), int32_t(std::lround(y)));
        }
        if (!added)
            return;
        owner_.repaintAll();
        owner_.host_->refreshViews(LAYER | NAVI_R);
        owner_.host_->selectPathTool();
        owner_.afterInput();
        return;
    }
    if (!isPasteableLayerKind(owner_.canvas.document->getActiveLayer()))
        return;
    owner_.host_->startMaterialPaste(&owner_, path, x, y, kind == MaterialItem::Tile);
}

int WidgetChildCommands::fillPreviewApplier(tolv::CFilterApplier& applier)
{
    tolv::CMangaPreview& preview = owner_.canvas.view->preview;
    applier.rect = preview.getSourceRect();
    const tolv::CMangaSelection* selection = owner_.canvas.document->activeSelectionMask();
    // The applier only reads the selection it borrows.
    applier.selection = selection && selection->mask.hasTiles()
        ? const_cast<tolv::CImageTile<tolv::CImage8>*>(preview.selectionImage)
        : nullptr;
    preview.getLayerOffsetAtLevel(applier.offsetX, applier.offsetY);
    // Above 200 % one preview pixel is less than a document pixel; a scale of 0 would divide by zero.
    applier.scale = std::max(1, int(std::lround(1.0 / preview.scale)));
    return applier.scale;
}

void WidgetChildCommands::repaintCanvas()
{
    owner_.canvas.view->update();
    owner_.repaintAll();
}

void WidgetChild::rotateCanvasLeft()
{
    commands_->rotateCanvasLeft();
}
void WidgetChild::rotateCanvasRight()
{
    commands_->rotateCanvasRight();
}
void WidgetChild::mirrorCanvas()
{
    commands_->mirrorCanvas();
}
void WidgetChild::resizeCanvas()
{
    commands_->resizeCanvas();
}
void WidgetChild::changeResolution()
{
    commands_->changeResolution();
}
void WidgetChild::trimToSelection()
{
    commands_->trimToSelection();
}
void WidgetChild::copy()
{
    commands_->copy();
}
void WidgetChild::cut()
{
    commands_->cut();
}
void WidgetChild::paste()
{
    commands_->paste();
}
void WidgetChild::zoom100()
{
    commands_->zoom100();
}
void WidgetChild::zoom200()
{
    commands_->zoom200();
}
void WidgetChild::zoomIn()
{
    commands_->zoomIn();
}
void WidgetChild::zoomOut()
{
    commands_->zoomOut();
}
void WidgetChild::flipView()
{
    commands_->flipView();
}
void WidgetChild::resetViewFlip()
{
    commands_->resetViewFlip();
}
void WidgetChild::rotateViewLeft()
{
    commands_->rotateViewStep(true);
}
void WidgetChild::rotateViewRight()
{
    commands_->rotateViewStep(false);
}

void WidgetChild::afterViewMoved(tolv::RefreshFlags flags)
{
    canvas.view->updateScrollBars();
    repaintAll();
    host_->refreshViews(flags);
    host_->updateStatusBar();
    emit canvasDisplayAreaChange();
}
void WidgetChild::selectAll()
{
    host_->refreshViews(canvas.event->selectAll());
}
void WidgetChild::selectClear()
{
    host_->refreshViews(canvas.event->selectClear());
}
void WidgetChild::selectInverse()
{
    host_->refreshViews(canvas.event->selectInverse());
}
namespace {

// A grown, shrunk or newly taken selection: the layer list's marks and the navigator's thumbnail.
constexpr tolv::RefreshFlags reselectRefresh = LAYER | NAVI_R | CHILD;
// A border painted along the selection: the layer list and the navigator are repainted; the canvas
// draws the dirty part again from a cleared cache.
constexpr tolv::RefreshFlags borderRefresh = LAYER | NAVI | CHILD;

} // namespace

void WidgetChild::selectFromActiveLayer(int32_t source)
{
    const tolv::CWaitCursorScope wait;
    canvas.event->selectPixels(canvas.document->getActiveIndex(), source, false);
    canvas.view->clearCache();
    host_->refreshViews(reselectRefresh);
}
void WidgetChild::growSelection(int32_t width, bool round)
{
    const tolv::CWaitCursorScope wait;
    canvas.event->selectExtend(width, round, nullptr);
    canvas.view->clearCache();
    host_->refreshViews(reselectRefresh);
}
void WidgetChild::shrinkSelection(int32_t width, bool round)
{
    const tolv::CWaitCursorScope wait;
    canvas.event->selectShrink(width, round, nullptr);
    canvas.view->clearCache();
    host_->refreshViews(reselectRefresh);
}
void WidgetChild::fillSelectionBorder(uint32_t colour, int32_t position, int32_t width, bool round)
{
    const tolv::CWaitCursorScope wait;
    // The border's own flags would lay the canvas and the navigator out again; repainting them shows
    // the same pixels.
    if (!canvas.event->fillBorder(colour, position, width, round, nullptr).any())
        return;
    canvas.view->clearCache();
    host_->refreshViews(borderRefresh);
}
void WidgetChild::setLayerOpacity(int32_t opacity)
{
    afterLayerAttributes(canvas.event->setLayerOpacity(opacity));
}
void WidgetChild::setLayerBlendMode(int32_t mode)
{
    afterLayerAttributes(canvas.event->setLayerBlendMode(mode));
}
void WidgetChild::afterLayerAttributes(tolv::RefreshFlags flags)
{
    canvas.view->clearCache();
    host_->refreshViews(flags);
}

void WidgetChild::toggleLayerClipping()
{
    afterLayerAttributes(canvas.event->toggleClipping());
}
void WidgetChild::toggleLayerLock()
{
    host_->refreshViews(canvas.event->toggleLocked());
}
void WidgetChild::toggleLayerProtectAlpha()
{
    host_->refreshViews(canvas.event->toggleProtectAlpha());
}

void WidgetChild::selectFromLayer(int32_t layerIndex, bool add)
{
    const tolv::CWaitCursorScope wait;
    host_->refreshViews(canvas.event->selectPixels(layerIndex, selectFromOpacityMode, add));
}
void WidgetChild::combineInFolder()
{
    host_->refreshViews(canvas.event->combineInFolder());
}
void WidgetChild::mergeFolder()
{
    host_->refreshViews(canvas.event->mergeFolder());
}
void WidgetChild::addPictureLayers(const std::vector<tolv::CImage32>& pictures)
{
    tolv::RefreshFlags flags;
    for (const tolv::CImage32& picture : pictures)
        if (canvas.event->pasteImage32(picture, std::string()))
            flags |= tolv::RefreshFlag::afterStructure;
    host_->refreshViews(flags);
}
void WidgetChild::setLayerColour(int32_t layerIndex, uint32_t colour)
{
    tolv::CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return;
    canvas.history->pushLayerAttributes(layerIndex, layer->attributes, std::string());
    layer->attributes.color = colour | 0xff000000u;
    host_->refreshViews(tolv::RefreshFlag::afterLayerAttributes);
}
void WidgetChild::entrenchLayerHalftone(int32_t layerIndex)
{
    tolv::CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer || layer->kind != tolv::CMangaLayer::kind8 || layer->attributes.halftoneType == 0)
        return;
    const tolv::CWaitCursorScope wait;
    canvas.history->pushLayerImage(*layer, layerIndex, rasterizeUndoName);
    layer->applyHalftone();
    layer->rebuildPyramid();
    if (layerIndex == canvas.document->getActiveIndex())
        canvas.document->snapshotActiveLayer();
    canvas.view->notifyLayerRebuilt(*layer, true);
    host_->refreshViews(tolv::RefreshFlag::afterLayerAttributes);
}
void WidgetChild::changeLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before,
                                        const std::function<void(tolv::CMangaLayer&)>& change)
{
    tolv::CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return;
    // The previews go first, so that the entry holds the attributes from before the dialog.
    layer->attributes = before;
    canvas.history->pushLayerAttributes(layerIndex, before, std::string());
    change(*layer);
    afterLayerAttributes(tolv::RefreshFlag::afterLayerAttributes);
}
void WidgetChild::revertLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before)
{
    tolv::CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return;
    {
        const tolv::CWaitCursorScope wait;
        layer->attributes = before;
        layer->rebuildHalftone(true);
        layer->rebuildPyramid();
    }
    afterLayerAttributes(tolv::RefreshFlag::afterLayerAttributes);
}
void WidgetChild::editLayerScene3D(int32_t layerIndex)
{
    if (::editScene3DLayer(*canvas.document, *canvas.history, layerIndex))
        afterLayerAttributes(tolv::RefreshFlag::afterLayerAttributes);
}
bool WidgetChild::previewActiveLayer(const std::function<void(tolv::CMangaLayer&)>& change)
{
    tolv::CMangaLayer* layer = canvas.document->getActiveLayer();
    if (!layer)
        return false;
    const tolv::CWaitCursorScope wait;
    change(*layer);
    rebuildView();
    return true;
}
void WidgetChild::previewLayerColour(uint32_t colour)
{
    if (tolv::CMangaLayer* layer = canvas.document->getActiveLayer()) {
        layer->attributes.color = colour;
        clearCacheAndRepaint();
    }
}
void WidgetChild::rebuildNavigator(tolv::CMangaNaviView& navi, int32_t w, int32_t h, bool force, double ratio)
{
    navi.rebuild(canvas.view.get(), w, h, true, canvas.history->getChangeCounter(), force, ratio);
}
bool WidgetChild::refreshNavigatorIfChanged(tolv::CMangaNaviView& navi, int32_t w, int32_t h, double ratio)
{
    tolv::CMangaDocument& document = *canvas.document;
    // A stroke draws its parts on the canvas as it goes and empties the dirty rectangle on the way: an
    // edit the history recorded since the last picture is a change as well, or the navigator would show
    // it only with the next edit.
    const uint64_t stamp = canvas.history->getChangeCounter();
    const bool dirty = !document.getDirtyRect().isNull();
    if (document.isBusy() || (!dirty && stamp == navi.stamp()))
        return false;
    const int64_t start = tolv::elapsedMsec();
    tolv::CMangaLayer* layer = document.getActiveLayer();
    if (layer && layer->kind == tolv::CMangaLayer::kindVector) {
        const tolv::CWaitCursorScope wait;
        layer->refreshVectorPreview();
        layer->rebuildPyramid();
    }
    navi.rebuild(canvas.view.get(), w, h, true, stamp, dirty, ratio);
    debugLog(QStringLiteral("CheckDirty: %1 [ms]").arg(tolv::elapsedMsec() - start));
    return true;
}
void WidgetChild::pressNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button)
{
    navi.press(*canvas.view, x, y, button);
    repaintAll();
}
void WidgetChild::dragNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button)
{
    navi.move(*canvas.view, x, y, button);
    if (button != 0)
        repaintAll();
}
void WidgetChild::releaseNavigator(tolv::CMangaNaviView& navi)
{
    navi.release();
    clearCacheAndRepaint();
}
void WidgetChild::setViewRotation(double radians)
{
    canvas.view->transform.setRotation(radians);
    repaintAll();
    canvas.view->updateScrollBars();
}
void WidgetChild::resetBrushScriptCursor()
{
    canvas.view->scriptCursor = 0;
    repaintAll();
}
tolv::CColorManagement& WidgetChild::displayColourManagement()
{
    return canvas.document->getColorManagement();
}
void WidgetChild::pressOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y, int32_t button)
{
    tolv::LayerListAction action;
    const tolv::RefreshFlags flags = list.mousePress(action, canvas.view.get(), x, y, button);
    tolv::CMangaDocument& document = *canvas.document;
    switch (action.kind) {
    case tolv::LayerListActionKind::selectRange: {
        const int32_t active = document.getActiveIndex();
        const int32_t from = std::min(active, action.layer);
        const int32_t to = std::max(active, action.layer);
        for (int32_t i = from; i <= to; ++i)
            document.layers.setSelected(i, true);
        break;
    }
    case tolv::LayerListActionKind::toggleSelected:
        if (action.layer != document.getActiveIndex())
            document.layers.setSelected(action.layer, !document.layers.isSelected(action.layer));
        break;
    case tolv::LayerListActionKind::selectFromOpacity:
    case tolv::LayerListActionKind::addFromOpacity:
        selectFromLayer(action.target, action.kind == tolv::LayerListActionKind::addFromOpacity);
        break;
    default:
        break;
    }
    // A press the canvas shows (a layer shown or hidden, another layer active): the list is laid out
    // again and the navigator's picture made anew.
    if (flags.has(CHILD)) {
        clearCacheAndRepaint();
        host_->refreshViews(layerListPressRefresh);
    }
}
void WidgetChild::dragOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y)
{
    if (const tolv::RefreshFlags flags = list.mouseMove(canvas.view.get(), x, y); flags.any())
        host_->refreshViews(flags);
}
void WidgetChild::releaseOnLayerList(tolv::LayerListView& list, int32_t x, tolv::LayerListAction& action)
{
    const tolv::RefreshFlags flags = list.mouseRelease(canvas.view.get(), canvas.history.get(), x, action);
    if (flags.has(CHILD)) {
        clearCacheAndRepaint();
        host_->refreshViews(NAVI_R);
    }
}
void WidgetChild::setLayerListScroll(int32_t value)
{
    canvas.document->layerListScroll = value;
}
void WidgetChild::refreshLayerThumbnails()
{
    for (int32_t i = 0; i < canvas.document->layers.count(); ++i) {
        tolv::CMangaLayer* layer = canvas.document->getLayer(i);
        layer->resizeThumbnail();
        layer->updateThumbnail();
    }
}
void WidgetChild::repaintCanvas()
{
    commands_->repaintCanvas();
}
bool WidgetChild::isMaterialPasteTarget() const
{
    return commands_->isMaterialPasteTarget();
}
int WidgetChild::fillPreviewApplier(tolv::CFilterApplier& applier)
{
    return commands_->fillPreviewApplier(applier);
}

void WidgetChild::dropMaterial(const QMap<int, QVariant>& item, const QPointF& point)
{
    commands_->dropMaterial(item, point);
}

void WidgetChild::pasteMaterialFile(int kind, const QString& path, const QPointF& point)
{
    commands_->pasteMaterialFile(kind, path, point);
}

// Filter commands.

tolv::CMangaLayer* WidgetChild::filterLayer() const
{
    return canvas.document ? canvas.document->getActiveLayer() : nullptr;
}
tolv::CMangaSelection* WidgetChild::filterSelection() const
{
    return canvas.document ? canvas.document->activeSelectionMask() : nullptr;
}
tolv::CMangaPreview& WidgetChild::filterPreview()
{
    return canvas.view->preview;
}
tolv::CMangaPreview& WidgetChild::captureFilterPreview(int32_t margin)
{
    canvas.view->preview.capture(margin);
    return canvas.view->preview;
}

tolv::RefreshFlags WidgetChild::applyLayerFilter(const std::string& undoName,
                                                 const std::function<void(tolv::CMangaLayer&)>& work)
{
    tolv::CMangaLayer* layer = filterLayer();
    if (!layer)
        return tolv::RefreshFlag::NONE;
    tolv::CMangaUndo& history = *canvas.history;
    const uint64_t before = history.getChangeCounter();
    const tolv::RefreshFlags flags = canvas.event->beginLayerFilter(undoName);
    if (!flags.any())
        return flags;
    const uint64_t filterEntry = history.getChangeCounter();
    work(*layer);
    canvas.event->finishLayerFilter();
    // A filter that failed, was refused or had nothing to change leaves no step to undo; one that recorded
    // steps of its own beside the filter's keeps them all.
    if (filterEntry == before + 1 && history.getChangeCounter() == filterEntry
        && history.withdrawUnchangedRegion(*layer))
        return tolv::RefreshFlag::NONE;
    return flags;
}

tolv::RefreshFlags WidgetChild::fillLayerTexture(const std::string& undoName,
                                                 const tolv::CImageTile<tolv::CImage32>& texture,
                                                 const tolv::TTextureFillParam& param)
{
    return applyLayerFilter(undoName,
                            [&](tolv::CMangaLayer&) { canvas.event->fillTexture(&texture, nullptr, nullptr, param); });
}

tolv::RefreshFlags WidgetChild::fillLayerFromMask(uint32_t colour, tolv::CImageTile<tolv::CImage8>& mask)
{
    tolv::CMangaLayer* layer = filterLayer();
    if (!layer || !layer->isPixelKind())
        return tolv::RefreshFlag::NONE;
    tolv::CMangaDocument& document = *canvas.document;
    tolv::CMangaUndo& history = *canvas.history;
    const uint64_t before = history.getChangeCounter();
    tolv::TRect changed;
    if (layer->kind == tolv::CMangaLayer::kind32)
        tolv::fillMaskIntoLayer32(changed, colour, mask, document, history, std::string());
    else if (layer->kind == tolv::CMangaLayer::kind8)
        tolv::fillMaskIntoLayer8(changed, colour, mask, document, history, std::string());
    else
        tolv::fillMaskIntoLayer1(changed, colour, mask, document, history, std::string());
    canvas.view->notifyLayerRect(*layer, changed.x, changed.y, changed.w, changed.h);
    return history.getChangeCounter() == before ? tolv::RefreshFlag::NONE : tolv::RefreshFlag::afterContentEdit;
}

tolv::RefreshFlags WidgetChild::applyFilterGroup(const std::string& group,
                                                 const tolv::TLayerAttributes* attributesBefore,
                                                 const std::function<void()>& work)
{
    tolv::CMangaUndo& history = *canvas.history;
    tolv::RefreshFlags flags;
    history.pushGroupBegin(group);
    if (attributesBefore) {
        history.pushLayerAttributes(canvas.document->getActiveIndex(), *attributesBefore, std::string());
        // The attributes change the composite without a dirty rectangle.
        clearCacheAndRepaint();
        flags |= NAVI_R;
    }
    work();
    history.pushGroupEnd(group);
    return flags;
}

void WidgetChild::showFilterLayerAttributes()
{
    host_->refreshViews(LAYER);
    repaintAll();
}

void WidgetChild::runDirectFilter(const std::function<void(tolv::CMangaLayer&)>& work)
{
    if (work)
        applyLayerFilter(std::string(), work);
    // Whatever the step changed lies within what the whole-canvas refresh redraws.
    host_->refreshViews(tolv::RefreshFlag::afterStructure);
}

bool WidgetChild::runFilterScript(tolv::CMangaFilterProgram& program, uint32_t fore, uint32_t back)
{
    const tolv::CMangaLayer* layer = filterLayer();
    const bool takes = layer && (layer->kind == tolv::CMangaLayer::kind32 || layer->kind == tolv::CMangaLayer::kind8);
    // The program runs inside this canvas's filter step and records nothing of its own; a layer it does not
    // take is refused by the program, which says why, and no step is begun for it.
    bool ran = false;
    const auto run = [&](tolv::CMangaLayer&) {
        ran = program.runOnLayer(canvas.document.get(), nullptr, &fore, &back);
    };
    if (!takes)
        ran = program.runOnLayer(canvas.document.get(), nullptr, &fore, &back);
    runDirectFilter(takes ? std::function<void(tolv::CMangaLayer&)>(run) : nullptr);
    return ran;
}

bool WidgetChild::renderComposite(tolv::CImage32& target, const tolv::TRenderOptions& options)
{
    tolv::CMangaDocument& document = *canvas.document;
    if (!target.resize(document.width, document.height))
        return false;
    tolv::renderDocumentToImage(document, target, options, nullptr);
    return true;
}

void WidgetChild::endFilterCommand(tolv::RefreshFlags applied)
{
    // The canvas is drawn afresh from a cleared cache below, and the engine's own views heard of the
    // changed pixels when the filter finished: the host takes the rest.
    const tolv::RefreshFlags drawnHere = CHILD | tolv::RefreshFlag::CONTENT;
    const tolv::RefreshFlags rest(applied.bits() & ~drawnHere.bits());
    if (rest.any())
        host_->refreshViews(rest);
    canvas.view->preview.clear();
    clearCacheAndRepaint();
    tolv::clearVirtualKeys();
}
