/*
 * Carries out a canvas's editing, layer list, view and filter commands by passing them to the
 * engine and then bringing the widget up to date. A typical command runs the engine on the shared
 * canvas_, gets RefreshFlags that say what changed, redraws through owner_ and hands the flags to
 * documentChanged, which passes the news on. Long work sits in an inner block, so that the
 * progress display or wait cursor is gone before the redraw starts. Changes of the view end in
 * afterViewMoved. Filter commands capture a preview first, return their flags to the caller, and
 * are finished by endFilterCommand or endFilterPreview, which drop the preview again.
 */
#include "ui/canvas/canvas_command_families.h"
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
#include "engine/canvascmd/canvas_commands.h"
#include "engine/canvascmd/filter_commands.h"
#include "engine/canvascmd/layer_commands.h"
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
#include "engine/view/layer_view_picture.h"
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

// The empty file in a partner's material folder that records the user's agreement to its terms.
const QString agreedFileName = QStringLiteral("agreed");

// Categories 0 and 1 are the partner kinds. The code tests them with kind < partnerKindCount, so
// they have to stay the first categories in MaterialItem's numbering.
constexpr int32_t partnerKindCount = 2;

// A null layer counts as not pasteable, so the result of getActiveLayer can be passed in
// unchecked.
bool isPasteableLayerKind(const tolv::CMangaLayer* layer)
{
    return layer && !layer->isVectorLayer() && !layer->isFolder() && layer->kind != tolv::CMangaLayer::kindText;
}

// The values of both enums are passed as plain ints to look up a text, so a changed number shows
// another message.
enum class ChildCommandAccountText { imageTooLarge = 8208 };
enum class ChildCommandCloseText { deleteOutsideCanvas = 10 };

} // namespace

void CanvasEditCommands::rotateCanvasLeft()
{
    turnCanvas(tolv::CanvasTurn::left);
}

void CanvasEditCommands::rotateCanvasRight()
{
    turnCanvas(tolv::CanvasTurn::right);
}

void CanvasEditCommands::mirrorCanvas()
{
    turnCanvas(tolv::CanvasTurn::mirror);
}

void CanvasEditCommands::turnCanvas(tolv::CanvasTurn turn)
{
    // Declared outside the block because the flags are needed after the progress scope has ended.
    tolv::RefreshFlags flags;
    {
        const TCentralProgressScope progress;
        flags = tolv::turnCanvas(canvas_, turn, centralProgressCallback);
    }
    // A quarter turn changes the page's sides: the view is laid out again; a mirror only draws it again.
    if (turn == tolv::CanvasTurn::mirror)
        owner_.repaintAll();
    else
        owner_.rebuildView();
    owner_.documentChanged(flags);
}

// Does nothing when the dialog is cancelled. When the engine returns no flags, nothing was
// resized, so neither the layout nor the host is touched.
void CanvasEditCommands::resizeCanvas()
{
    tolv::CMangaDocument& document = *canvas_.document;
    const std::optional<TCanvasResizeAnswer> answer = askCanvasResize(&owner_, document);
    if (!answer)
        return;
    tolv::RefreshFlags flags;
    {
        const TCentralProgressScope progress;
        flags = tolv::resizeCanvas(canvas_, answer->width, answer->height, answer->anchor, answer->deleteOutside,
                                   centralProgressCallback);
    }
    if (!flags.any())
        return;
    owner_.rebuildView();
    owner_.documentChanged(flags);
}

void CanvasEditCommands::changeResolution()
{
    tolv::CMangaDocument& document = *canvas_.document;
    const std::optional<TResolutionAnswer> answer = askResolution(&owner_, document);
    if (!answer)
        return;
    // Each side is limited on its own: if only the width is over maxCloudSide, the width is cut
    // and the height stays as it was asked for. The dpi goes on unchanged in either case.
    const int32_t width = std::min(answer->width, WidgetChild::maxCloudSide);
    const int32_t height = std::min(answer->height, WidgetChild::maxCloudSide);
    if (width != answer->width || height != answer->height) {
        // The size asked for is more than a canvas may have: the user hears of the smaller size
        // before it is made, and may stop.
        TCanvasBoxRequest box;
        // The box appears only when a side was really cut. Any answer but Ok leaves the document
        // as it is, since the engine has not been called yet.
        box.icon = QMessageBox::Warning;
        box.text = AppContext::instance().accountText(int(ChildCommandAccountText::imageTooLarge));
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Ok;
        if (showCanvasBox(box) != QMessageBox::Ok)
            return;
    }
    tolv::RefreshFlags flags;
    {
        const TCentralProgressScope progress;
        flags = tolv::changeResolution(canvas_, width, height, answer->dpi, centralProgressCallback);
    }
    if (flags.any())
        owner_.documentChanged(flags);
}

void CanvasEditCommands::trimToSelection()
{
    tolv::CMangaDocument& document = *canvas_.document;
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    // A selection without outline edges encloses nothing to crop to, so the user is not even
    // asked.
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
        const TCentralProgressScope progress;
        // Both answers crop, and the flag tells them apart: Yes passes true, No passes false.
        flags = tolv::trimCanvasToSelection(canvas_, answer == QMessageBox::Yes, centralProgressCallback);
    }
    owner_.documentChanged(flags);
}

// Unlike cut and paste, copying is followed by no repaint and no report to the host.
void CanvasEditCommands::copy()
{
    canvas_.event->copyLayer();
}

void CanvasEditCommands::cut()
{
    const tolv::RefreshFlags flags = canvas_.event->cutLayer();
    owner_.repaintDirty();
    owner_.documentChanged(flags);
}

void CanvasEditCommands::paste()
{
    const tolv::RefreshFlags flags = canvas_.event->paste();
    owner_.repaintDirty();
    owner_.documentChanged(flags);
}

// True while a material paste in progress belongs to this canvas. runZoomCommand asks this before
// it changes the zoom.
bool CanvasEditCommands::isMaterialPasteTarget() const
{
    return input_->surroundings().materialPasteOwns(&owner_);
}

// The point is in widget coordinates; pasteMaterialFile turns it into canvas coordinates. An item
// without a category reads as -1 and is ignored, as is one for which no file path is found.
void CanvasEditCommands::dropMaterial(const QMap<int, QVariant>& item, const QPointF& point)
{
    const int kind = item.value(MaterialItem::CategoryRole, -1).toInt();
    if (kind < 0 || kind >= MaterialItem::categoryCount)
        return;
    const QString path = MaterialItem::dropFilePath(item, settings_->dataFolder());
    if (!path.isEmpty())
        pasteMaterialFile(kind, path, point);
}

// Places a material file in one of two ways. Partner kinds and Item are loaded here and added to
// the document at once; the other kinds are handed to the surroundings as a paste that starts at
// the point and is still in progress when this returns.
void CanvasEditCommands::pasteMaterialFile(int kind, const QString& path, const QPointF& point)
{
    // The range check is made here again, so the method also holds for callers that do not come
    // through dropMaterial.
    if (kind < 0 || kind >= MaterialItem::categoryCount || path.isEmpty())
        return;
    const QString dataFolder = settings_->dataFolder();
    // The terms are asked once for each partner kind: the existence of the file is the whole
    // record, and its content is never read. Declining returns before the folder or the file is
    // made, so the next paste asks again.
    if (kind < partnerKindCount) {
        const QString folder = MaterialItem::libraryFolder(dataFolder) + MaterialItem::categoryName(kind);
        const QString agreed = folder + QLatin1Char('/') + agreedFileName;
        if (!QFile::exists(agreed)) {
            if (!askPartnerTerms(&owner_, kind))
                return;
            // QFile does not create missing folders, so the path has to exist before the file is
            // opened.
            QDir().mkpath(folder);
            QFile file(agreed);
            // Opening for writing is what creates the empty file. If it cannot be created, this
            // paste still goes on and the question comes back next time.
            if (file.open(QIODevice::WriteOnly))
                file.close();
        }
    }
    // Widget points are scaled by the view's ratio before the conversion: with a ratio of 1.5, the
    // point (100, 50) goes to screenToCanvas as (150, 75).
    const double r = owner_.viewRatio();
    double x = 0.0;
    double y = 0.0;
    canvas_.view->screenToCanvas(point.x() * r, point.y() * r, x, y);
    if (kind < partnerKindCount || kind == MaterialItem::Item) {
        bool added = false;
        {
            // The wait cursor covers loading, converting and adding. The early returns inside the
            // block leave the document unchanged and end the wait as well.
            tolv::CWaitCursorScope wait;
            QImage picture(path);
            if (picture.isNull())
                return;
            // Pictures of another depth, such as an 8-bit palette image, are brought to 32 bits
            // per pixel before fromQImage reads them. Formats that already have 32 bits are passed
            // on as they are.
            if (picture.depth() != 32)
                picture = picture.convertToFormat(QImage::Format_ARGB32);
            tolv::CImage32 image;
            if (!tolv::fromQImage(picture, image))
                return;
            // lround goes to the nearest whole pixel and takes halves away from zero: 10.6 becomes
            // 11 and -2.5 becomes -3. A plain cast would cut towards zero.
            added = canvas_.event->addMaterial(image, int32_t(std::lround(x)), int32_t(std::lround(y)));
        }
        if (!added)
            return;
        owner_.repaintAll();
        owner_.documentChanged(tolv::LayerRefresh::materialPlaced);
        tools_->selectPathTool();
        return;
    }
    // Only the kinds that go on to startMaterialPaste need a suitable active layer. With none, or
    // with a vector layer, folder or text layer, the paste is dropped without a message.
    if (!isPasteableLayerKind(canvas_.document->getActiveLayer()))
        return;
    // The position stays unrounded here, and the last argument is true for tiles only.
    input_->surroundings().startMaterialPaste(&owner_, path, x, y, kind == MaterialItem::Tile);
}

// Sets the applier up to work on the preview instead of the whole layer, and returns the scale so
// the caller can shrink its own pixel measures. A preview scale of 0.25 gives 4, that is, one
// preview pixel stands for four document pixels; a preview scale of 3.0 rounds to 0 and is raised
// to 1.
int CanvasEditCommands::fillPreviewApplier(tolv::CFilterApplier& applier)
{
    tolv::CMangaPreview& preview = canvas_.view->preview;
    applier.rect = preview.getSourceRect();
    // The document's mask only decides whether there is a selection at all. The tiles handed over
    // are the preview's own selectionImage, and null means that nothing limits the filter.
    const tolv::CMangaSelection* selection = canvas_.document->activeSelectionMask();
    // The applier only reads the selection it borrows.
    applier.selection = selection && selection->mask.hasTiles()
        ? const_cast<tolv::CImageTile<tolv::CImage8>*>(preview.selectionImage)
        : nullptr;
    preview.getLayerOffsetAtLevel(applier.offsetX, applier.offsetY);
    // Above 200 % one preview pixel is less than a document pixel; a scale of 0 would divide by zero.
    applier.scale = std::max(1, int(std::lround(1.0 / preview.scale)));
    return applier.scale;
}

void CanvasEditCommands::repaintCanvas()
{
    canvas_.view->update();
    owner_.repaintAll();
}

// The common end of zooming, flipping and turning the view. The scroll bars are set from the new
// transform first; the signal comes last, when the canvas and the host already know of the change.
void WidgetChild::afterViewMoved(tolv::RefreshFlags flags)
{
    canvas.view->updateScrollBars();
    repaintAll();
    documentChanged(flags);
    emit canvasDisplayAreaChange();
}

// The layer list family.
void CanvasLayerListCommands::addPictureLayers(const std::vector<tolv::CImage32>& pictures)
{
    // Flags gather over all pictures, so the host hears once, however many layers were added. A
    // picture that cannot be pasted is skipped and the rest still go in.
    tolv::RefreshFlags flags;
    for (const tolv::CImage32& picture : pictures)
        if (canvas_.event->pasteImage32(picture, std::string()))
            flags |= tolv::RefreshFlag::afterStructure;
    owner_.documentChanged(flags);
}
// The engine does the change and its flags decide the rest: no flags means nothing changed, and
// the host is not told. The next three methods follow the same rule.
void CanvasLayerListCommands::setLayerColour(int32_t layerIndex, uint32_t colour)
{
    if (const tolv::RefreshFlags flags = tolv::setLayerColour(canvas_, layerIndex, colour); flags.any())
        owner_.documentChanged(flags);
}
void CanvasLayerListCommands::entrenchLayerHalftone(int32_t layerIndex)
{
    if (const tolv::RefreshFlags flags = tolv::entrenchLayerHalftone(canvas_, layerIndex); flags.any())
        owner_.documentChanged(flags);
}
// The caller supplies the attributes as they were before any preview, because previewing has
// already altered the layer by the time the change is made for good. revertLayerAttributes takes
// the same state to go back.
void CanvasLayerListCommands::changeLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before,
                                                    const std::function<void(tolv::CMangaLayer&)>& change)
{
    if (const tolv::RefreshFlags flags = tolv::changeLayerAttributes(canvas_, layerIndex, before, change); flags.any())
        owner_.documentChanged(flags);
}
void CanvasLayerListCommands::revertLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before)
{
    if (const tolv::RefreshFlags flags = tolv::revertLayerAttributes(canvas_, layerIndex, before); flags.any())
        owner_.documentChanged(flags);
}
// The leading :: picks the free function that runs the scene editor. When it returns false,
// nothing is reported.
void CanvasLayerListCommands::editLayerScene3D(int32_t layerIndex)
{
    if (::editScene3DLayer(*canvas_.document, *canvas_.history, layerIndex))
        owner_.documentChanged(tolv::layerEditedInPlace(canvas_));
}
// Applies the change straight to the layer, without the history and without telling the host. The
// caller must therefore keep the former attributes for changeLayerAttributes or
// revertLayerAttributes. Returns false, with change not called, when no layer is active.
bool CanvasLayerListCommands::previewActiveLayer(const std::function<void(tolv::CMangaLayer&)>& change)
{
    tolv::CMangaLayer* layer = canvas_.document->getActiveLayer();
    if (!layer)
        return false;
    const tolv::CWaitCursorScope wait;
    change(*layer);
    owner_.rebuildView();
    return true;
}
void CanvasLayerListCommands::previewLayerColour(uint32_t colour)
{
    if (tolv::CMangaLayer* layer = canvas_.document->getActiveLayer()) {
        // Written directly as a preview, with no undo step. The cache is cleared because what it
        // holds was drawn in the former colour.
        layer->attributes.color = colour;
        owner_.clearCacheAndRepaint();
    }
}
// Returns false when the index has no layer or the layer cannot be drawn this way; the picture is
// then not to be used.
bool CanvasLayerListCommands::drawLayer8AsShown(int32_t layerIndex, tolv::CImage32& picture,
                                                const tolv::TPictureChecker& checker)
{
    tolv::CMangaLayer* layer = canvas_.document->getLayer(layerIndex);
    return layer && tolv::drawLayer8AsViewed(*layer, picture, checker);
}
// The list handles the press itself and describes in action what is left to do to the selection.
// That is done first, and only then are the canvas and host refreshed, so they see the final
// state.
void CanvasLayerListCommands::pressOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y, int32_t button)
{
    tolv::LayerListAction action;
    const tolv::RefreshFlags flags = list.mousePress(action, canvas_.view.get(), x, y, button);
    tolv::CMangaDocument& document = *canvas_.document;
    switch (action.kind) {
    case tolv::LayerListActionKind::selectRange: {
        // The range runs from the active layer to the pressed one in either direction, both ends
        // included: with layer 5 active and layer 2 pressed, 2 to 5 become selected. Layers
        // selected outside the range stay selected.
        const int32_t active = document.getActiveIndex();
        const int32_t from = std::min(active, action.layer);
        const int32_t to = std::max(active, action.layer);
        for (int32_t i = from; i <= to; ++i)
            document.layers.setSelected(i, true);
        break;
    }
    case tolv::LayerListActionKind::toggleSelected:
        // The active layer is left out, so a toggle can never deselect it.
        if (action.layer != document.getActiveIndex())
            document.layers.setSelected(action.layer, !document.layers.isSelected(action.layer));
        break;
    case tolv::LayerListActionKind::selectFromOpacity:
    case tolv::LayerListActionKind::addFromOpacity:
        // One call serves both kinds: the flag is true for adding to the selection and false for
        // replacing it. The layer comes from action.target here, not from action.layer.
        owner_.selection().selectFromLayer(action.target, action.kind == tolv::LayerListActionKind::addFromOpacity);
        break;
    default:
        break;
    }
    // A press the canvas_ shows (a layer shown or hidden, another layer active): the list is laid out
    // again and the navigator's picture made anew.
    if (flags.has(tolv::RefreshFlag::CHILD)) {
        owner_.clearCacheAndRepaint();
        owner_.documentChanged(tolv::LayerRefresh::listPressShown);
    }
}
void CanvasLayerListCommands::dragOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y)
{
    if (const tolv::RefreshFlags flags = list.mouseMove(canvas_.view.get(), x, y); flags.any())
        owner_.documentChanged(flags);
}
// Only the release gets the history, as this is where a drag ends in a drop. The action is filled
// for the caller and, unlike in pressOnLayerList, not acted on here.
void CanvasLayerListCommands::releaseOnLayerList(tolv::LayerListView& list, int32_t x, tolv::LayerListAction& action)
{
    const tolv::RefreshFlags flags = list.mouseRelease(canvas_.view.get(), canvas_.history.get(), x, action);
    if (flags.has(tolv::RefreshFlag::CHILD)) {
        owner_.clearCacheAndRepaint();
        owner_.documentChanged(tolv::LayerRefresh::listDropShown);
    }
}
void CanvasLayerListCommands::pasteAsLayers(const std::string& undoName,
                                            const std::function<bool(tolv::CImage32&)>& next)
{
    owner_.documentChanged(tolv::pasteAsLayers(canvas_, undoName, next));
}
void CanvasLayerListCommands::setLayerListScroll(int32_t value)
{
    canvas_.document->layerListScroll = value;
}
void CanvasLayerListCommands::refreshLayerThumbnails()
{
    for (int32_t i = 0; i < canvas_.document->layers.count(); ++i) {
        tolv::CMangaLayer* layer = canvas_.document->getLayer(i);
        // The size comes first, so that the update draws into a thumbnail of the right size.
        layer->resizeThumbnail();
        layer->updateThumbnail();
    }
}

// The view family.
void CanvasViewCommands::runZoomCommand(void (CanvasViewCommands::*zoom)())
{
    // Zooming is refused while a material is being pasted here: the step is not run and nothing is
    // redrawn.
    if (owner_.edit().isMaterialPasteTarget())
        return;
    {
        tolv::CWaitCursorScope wait;
        (this->*zoom)();
    }
    owner_.afterViewMoved(tolv::RefreshFlag::afterZoom);
}

// The factor 1.0 is 100 %. This and the next three methods are bare steps without a repaint or
// report; they are meant to be run through runZoomCommand, which adds both.
void CanvasViewCommands::setZoomKeepCentre1()
{
    canvas_.view->control.setZoomKeepCenter(1.0);
    canvas_.view->update();
}

void CanvasViewCommands::setZoomKeepCentre2()
{
    canvas_.view->control.setZoomKeepCenter(2.0);
    canvas_.view->update();
}

void CanvasViewCommands::stepZoomIn()
{
    canvas_.view->control.zoomIn();
}

void CanvasViewCommands::stepZoomOut()
{
    canvas_.view->control.zoomOut();
}

void CanvasViewCommands::zoom100()
{
    runZoomCommand(&CanvasViewCommands::setZoomKeepCentre1);
}

void CanvasViewCommands::zoom200()
{
    runZoomCommand(&CanvasViewCommands::setZoomKeepCentre2);
}

void CanvasViewCommands::zoomIn()
{
    runZoomCommand(&CanvasViewCommands::stepZoomIn);
}

void CanvasViewCommands::zoomOut()
{
    runZoomCommand(&CanvasViewCommands::stepZoomOut);
}

void CanvasViewCommands::flipView()
{
    {
        tolv::CWaitCursorScope wait;
        canvas_.view->control.toggleMirror();
    }
    owner_.afterViewMoved(tolv::RefreshFlag::afterViewFlip);
}

void CanvasViewCommands::resetViewFlip()
{
    {
        tolv::CWaitCursorScope wait;
        // The control can only toggle, so the mirror has to be tested first; toggling a view that
        // is not mirrored would mirror it.
        if (canvas_.view->transform.isMirrored())
            canvas_.view->control.toggleMirror();
        // The command also undoes any turning of the view, mirrored or not.
        canvas_.view->control.resetRotation();
    }
    owner_.afterViewMoved(tolv::RefreshFlag::afterViewFlip);
}

void CanvasViewCommands::rotateViewLeft()
{
    rotateViewStep(true);
}

void CanvasViewCommands::rotateViewRight()
{
    rotateViewStep(false);
}

// Turning left raises the view's angle by a step, turning right lowers it; a mirrored view swaps them.
void CanvasViewCommands::rotateViewStep(bool left)
{
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags = canvas_.event->rotateViewStep(nullptr, left, tolv::CMangaEngine::instance().settings()->rotateStep);
    }
    owner_.afterViewMoved(flags);
}

// Hands over the history's change counter, which refreshNavigatorIfChanged later compares with
// navi.stamp() to find out whether the picture is out of date.
void CanvasViewCommands::rebuildNavigator(tolv::CMangaNaviView& navi, int32_t w, int32_t h, bool force, double ratio)
{
    navi.rebuild(canvas_.view.get(), w, h, true, canvas_.history->getChangeCounter(), force, ratio);
}

bool CanvasViewCommands::refreshNavigatorIfChanged(tolv::CMangaNaviView& navi, int32_t w, int32_t h, double ratio)
{
    tolv::CMangaDocument& document = *canvas_.document;
    // A stroke draws its parts on the canvas as it goes and empties the dirty rectangle on the way: an
    // edit the history recorded since the last picture is a change as well, or the navigator would show
    // it only with the next edit.
    const uint64_t stamp = canvas_.history->getChangeCounter();
    const bool dirty = !document.getDirtyRect().isNull();
    // With nothing dirty and both stamps at 12 the picture is current; one more recorded edit
    // makes the counter 13 and leads to a rebuild. While the document is busy nothing is taken
    // over, so the stamp still differs at the next call and the edit is not lost.
    if (document.isBusy() || (!dirty && stamp == navi.stamp()))
        return false;
    const int64_t start = tolv::elapsedMsec();
    tolv::CMangaLayer* layer = document.getActiveLayer();
    // A vector layer's preview and then its pyramid are renewed before the navigator is rebuilt,
    // which would otherwise show the strokes as they were.
    if (layer && layer->kind == tolv::CMangaLayer::kindVector) {
        const tolv::CWaitCursorScope wait;
        layer->refreshVectorPreview();
        layer->rebuildPyramid();
    }
    // Passes the stamp read at the start and forces the rebuild only when the document has a dirty
    // rectangle. A changed counter alone goes in unforced.
    navi.rebuild(canvas_.view.get(), w, h, true, stamp, dirty, ratio);
    debugLog(QStringLiteral("CheckDirty: %1 [ms]").arg(tolv::elapsedMsec() - start));
    return true;
}

void CanvasViewCommands::pressNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button)
{
    navi.press(*canvas_.view, x, y, button);
    owner_.repaintAll();
}

void CanvasViewCommands::dragNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button)
{
    navi.move(*canvas_.view, x, y, button);
    // Button 0 means the pointer moves with nothing pressed; the view stays put and needs no
    // repaint.
    if (button != 0)
        owner_.repaintAll();
}

void CanvasViewCommands::releaseNavigator(tolv::CMangaNaviView& navi)
{
    navi.release();
    // Pressing and dragging only repaint; the cache is cleared once, when the drag is over.
    owner_.clearCacheAndRepaint();
}

void CanvasViewCommands::setViewRotation(double radians)
{
    canvas_.view->transform.setRotation(radians);
    owner_.repaintAll();
    canvas_.view->updateScrollBars();
}

QPointF CanvasViewCommands::viewCentre() const
{
    double x = 0.0;
    double y = 0.0;
    canvas_.view->getCenterOnCanvas(x, y);
    return QPointF(x, y);
}

QSize CanvasViewCommands::viewSize() const
{
    return QSize(canvas_.viewWidth(), canvas_.viewHeight());
}

double CanvasViewCommands::viewZoom() const
{
    return canvas_.view->transform.zoom;
}

double CanvasViewCommands::viewAngle() const
{
    return canvas_.view->transform.angle;
}

bool CanvasViewCommands::isViewMirrored() const
{
    return canvas_.view->transform.isMirrored();
}

void CanvasViewCommands::updateScrollBars()
{
    canvas_.view->updateScrollBars();
}

// Scrolls the view during a drag near its edge. The content moves against dx and dy, and the press
// point must move by the same amount to stay on the same canvas spot. With the press at x = 200
// and the pointer at 300, a dx of 10 puts the press at 190, so the drag distance grows from 100 to
// 110.
void CanvasViewCommands::autoScrollBy(int dx, int dy)
{
    canvas_.view->transform.scrollByScreen(-dx, -dy);
    // The dragged shape stays under the pointer.
    tolv::CMangaEventTool& tool = canvas_.event->toolState();
    tool.pressViewX -= dx;
    tool.pressViewY -= dy;
    owner_.clearCacheAndRepaint();
}

// The filter family.
tolv::CMangaLayer* CanvasFilterCommands::filterLayer() const
{
    // A canvas without a document yields null here and in filterSelection, so callers have to
    // check both results.
    return canvas_.document ? canvas_.document->getActiveLayer() : nullptr;
}

tolv::CMangaSelection* CanvasFilterCommands::filterSelection() const
{
    return canvas_.document ? canvas_.document->activeSelectionMask() : nullptr;
}

tolv::CMangaPreview& CanvasFilterCommands::filterPreview()
{
    return canvas_.view->preview;
}

tolv::CMangaPreview& CanvasFilterCommands::captureFilterPreview(int32_t margin)
{
    canvas_.view->preview.capture(margin);
    return canvas_.view->preview;
}

// Captures first, then lets draw work on the captured preview, then shows it. The preview stays in
// place until endFilterPreview or endFilterCommand clears it.
void CanvasFilterCommands::previewFilter(int32_t margin, const std::function<void(tolv::CMangaPreview&)>& draw)
{
    draw(captureFilterPreview(margin));
    owner_.repaintAll();
}

// The flags are returned, not reported: the host hears of them only when the caller passes them
// on, as to endFilterCommand.
tolv::RefreshFlags CanvasFilterCommands::applyLayerFilter(const std::string& undoName,
                                                          const std::function<void(tolv::CMangaLayer&)>& work)
{
    return tolv::runLayerFilter(canvas_, undoName, work);
}

tolv::RefreshFlags CanvasFilterCommands::fillLayerTexture(const std::string& undoName,
                                                          const tolv::CImageTile<tolv::CImage32>& texture,
                                                          const tolv::TTextureFillParam& param)
{
    // The lambda ignores its layer because fillTexture works through the canvas's event. Running
    // it inside runLayerFilter puts the fill under the given undo name. Texture and parameters are
    // captured by reference and so must outlive the run.
    return tolv::runLayerFilter(
        canvas_, undoName, [&](tolv::CMangaLayer&) { canvas_.event->fillTexture(&texture, nullptr, nullptr, param); });
}

tolv::RefreshFlags CanvasFilterCommands::fillLayerFromMask(uint32_t colour, tolv::CImageTile<tolv::CImage8>& mask)
{
    return tolv::fillLayerFromMask(canvas_, colour, mask);
}

tolv::RefreshFlags CanvasFilterCommands::applyFilterGroup(const std::string& group,
                                                          const tolv::TLayerAttributes* attributesBefore,
                                                          const std::function<void()>& work)
{
    return tolv::runFilterGroup(canvas_, group, attributesBefore, work);
}

void CanvasFilterCommands::showFilterLayerAttributes()
{
    owner_.documentChanged(tolv::FilterRefresh::attributesPreviewed);
    owner_.repaintAll();
}

void CanvasFilterCommands::runDirectFilter(const std::function<void(tolv::CMangaLayer&)>& work)
{
    // An empty function is allowed: no filter step is run then, but the refresh below is still
    // reported.
    if (work)
        tolv::runLayerFilter(canvas_, std::string(), work);
    // Whatever the step changed lies within what the whole-canvas refresh redraws.
    owner_.documentChanged(tolv::FilterRefresh::directFilter);
}

bool CanvasFilterCommands::runFilterScript(tolv::CMangaFilterProgram& program, uint32_t fore, uint32_t back)
{
    const tolv::CMangaLayer* layer = filterLayer();
    // With no active layer this is false too, and the program is then left to refuse the call.
    const bool takes = layer && (layer->kind == tolv::CMangaLayer::kind32 || layer->kind == tolv::CMangaLayer::kind8);
    // The program runs inside this canvas's filter step and records nothing of its own; a layer it does not
    // take is refused by the program, which says why, and no step is begun for it.
    bool ran = false;
    // The result leaves through the captured ran, as the step's work returns nothing. If the step
    // never calls the work, ran stays false.
    const auto run = [&](tolv::CMangaLayer&) {
        ran = program.runOnLayer(canvas_.document.get(), nullptr, &fore, &back);
    };
    if (!takes)
        ran = program.runOnLayer(canvas_.document.get(), nullptr, &fore, &back);
    // The explicit std::function is needed because a lambda and nullptr have no common type for
    // the conditional. For a refused layer the null passes through as an empty function.
    runDirectFilter(takes ? std::function<void(tolv::CMangaLayer&)>(run) : nullptr);
    return ran;
}

void CanvasFilterCommands::endFilterCommand(tolv::RefreshFlags applied)
{
    // The canvas is drawn afresh from a cleared cache below, and the engine's own views heard of the
    // changed pixels when the filter finished: the host takes the rest.
    const tolv::RefreshFlags rest(applied.bits() & ~tolv::FilterRefresh::drawnByTheCanvas.bits());
    // Only flags that the canvas does not draw itself are left: if applied has bits 0111 and
    // drawnByTheCanvas has 0101, rest is 0010. When none are left, the host is not called.
    if (rest.any())
        owner_.documentChanged(rest);
    // The preview has to go before the repaint, or the canvas would be drawn with it once more.
    canvas_.view->preview.clear();
    owner_.clearCacheAndRepaint();
    tolv::clearVirtualKeys();
}

bool CanvasFilterCommands::isPreviewCaptured() const
{
    return canvas_.view->preview.isCaptured();
}

// Ends a preview without a result: the canvas is drawn again from the document, and no flags go to
// the host.
void CanvasFilterCommands::endFilterPreview()
{
    canvas_.view->preview.clear();
    owner_.clearCacheAndRepaint();
}
