/*
 * Holds one open canvas: it sets up the document and its view, runs commands on the engine, and
 * keeps title, status bar and screen in step with the results. The commands are split into
 * families that work on the same canvas and call back through owner_. Most of them run one engine
 * operation and hand its refresh flags to documentChanged, which emits them and then refreshes
 * title and status bar. A new document must pass through initDocument or setUpDocument, since
 * these bind the view and the hooks to the widget. While the document is busy, rebuilding the view
 * is put off and closing is refused.
 */
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/canvascmd/canvas_commands.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/files/color_profile_path.h"
#include "engine/files/file_paths.h"
#include "engine/history/manga_undo.h"
#include "engine/material/manga_material.h"
#include "engine/page/refresh_flag.h"
#include "engine/page/snap_ruler.h"
#include "engine/paint/manga_snap.h"
#include "engine/selection/manga_selection.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"
#include "engine/tool/manga_event.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/canvas_scroll_bar.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/common/debug_log.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

// The three enums number texts of three separate tables, read through accountText, uiText and
// messageText, so a value fits only its own table.
enum class ChildAccountText { saving = 106 };
// The name shown for a document never saved, whose path is the marker "Untitled" in every language.
enum class ChildUiText { untitled = 72 };
enum class ChildMessageText { gradientMapOpen = 11097 };

} // namespace

// Leaves the view without scroll bars and the event without hooks: bindEngine adds them once a
// document has been set up.
WidgetChild::WidgetChild(ICanvasHost* host, QWidget* parent)
    : QWidget(parent), uuid(QUuid::createUuid()), cursors(qApp->devicePixelRatio()), host_(host),
      families_(std::make_unique<TWidgetChildFamilies>(*this, canvas, host))
{
    // Moves must arrive with no button held too.
    setAttribute(Qt::WA_MouseTracking);
    // Keys reach the canvas through the main window; input methods would swallow tool keys.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    grabGesture(Qt::PinchGesture);
    horizontalBar = new CanvasScrollBar(Qt::Horizontal, this);
    verticalBar = new CanvasScrollBar(Qt::Vertical, this);
    // actionTriggered comes from the user's handling of the bar and not from setValue, so a value
    // set by the program does not come back as a scroll.
    connect(horizontalBar, &QScrollBar::actionTriggered, this, [this](int) { families_->pointer.scrollBarMoved(); });
    connect(verticalBar, &QScrollBar::actionTriggered, this, [this](int) { families_->pointer.scrollBarMoved(); });
    // Every change of the view reaches the navigator and the zoom in the status bar, whatever made it:
    // a command, a gesture, or a resize that fits the page anew.
    connect(this, &WidgetChild::canvasDisplayAreaChange, this, [this] {
        host_->syncNavigator();
        host_->updateStatusBar();
    });
    // A new canvas records when the last choice was to record.
    const bool recording = host_->settingsStore().value(QStringLiteral("timelapse/lastEnabled"), false).toBool();
    // The host's switch and the new document's own switch are set together so that they agree from
    // the start.
    host_->setTimelapseEnabled(recording);
    canvas.document->setTimelapseRecording(recording);
    applyMonitorProfile();
}

// Hands the monitor profile's bytes to the document's colour management, then sets whether it is
// used. With no path the profile is left as it was and only the switch is set, which is on when
// the setting was never stored.
void WidgetChild::applyMonitorProfile()
{
    tolv::CColorManagement& colour = canvas.document->getColorManagement();
    const QString path = QString::fromStdU16String(tolv::colorProfilePath());
    if (!path.isEmpty()) {
        // An unreadable file, and at once a path that names no regular file (a FIFO would keep the open
        // waiting for ever), hands an empty profile, which the colour management refuses.
        QFile file(path);
        const QByteArray bytes = tolv::openRegularFileRead(file) ? file.readAll() : QByteArray();
        colour.setMonitorProfile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    colour.setUseChosenMonitorProfile(
        host_->settingsStore().value(QStringLiteral("env/useMonitorProfile"), true).toBool());
}

// Out of line: the families are complete only here.
WidgetChild::~WidgetChild() = default;

// input and text are handed pointer, and cloud is handed annotations. C++ builds members in the
// order the struct declares them, whatever the order of this list, so pointer and annotations have
// to be declared ahead of the members that take them.
TWidgetChildFamilies::TWidgetChildFamilies(WidgetChild& owner, tolv::CMangaCanvas& canvas, ICanvasHost* host)
    : edit(owner, canvas, host, host, host), selection(owner, canvas), view(owner, canvas),
      transform(owner, canvas, host), filters(owner, canvas), layers(owner, canvas), layerList(owner, canvas),
      materials(owner, canvas), page(owner, canvas), files(owner, canvas, host, host), pointer(owner, canvas, host),
      input(owner, canvas, pointer), text(owner, canvas, host, pointer), annotations(owner, canvas, host),
      cloud(owner, canvas, host, host, annotations), timelapse(owner, canvas, host)
{
}

// Makes an empty document whose first argument pair is its size; kind 0, 1 or 2 picks the entry of
// layerKinds, so 1 gives kind8. On false the engine is not bound and colorKind_ keeps its old
// value.
bool WidgetChild::initDocument(int32_t width, int32_t height, int32_t dpi, int32_t kind)
{
    static constexpr int32_t layerKinds[] = {tolv::CMangaLayer::kind1, tolv::CMangaLayer::kind8,
                                             tolv::CMangaLayer::kind32};
    // Must come before the table is read: a kind of 3 would index past its three entries.
    if (kind < 0 || kind > 2)
        return false;
    if (!canvas.resetDocument(width, height, layerKinds[kind], dpi))
        return false;
    colorKind_ = kind;
    bindEngine();
    return true;
}

// Ties the canvas to this widget's scroll bars, pixel ratio and hooks. Both set-up paths call it
// after the document has been filled. The hooks capture this widget, so they may only fire while
// it lives.
void WidgetChild::bindEngine()
{
    canvas.view->setScrollBars(horizontalBar, verticalBar);
    onUiPixelRatioChanged();
    canvas.event->setTransformStateHook([this] {
        // Looked up at each call rather than kept, because the host may have no document area to
        // give.
        if (WidgetCentral* central = host_ ? host_->surroundings().documentArea : nullptr)
            central->updateTransformBar();
    });
    canvas.event->setMaterialPropertiesHook([this] {
        if (host_)
            host_->editMaterialFromCanvas();
    });
}

bool WidgetChild::hasUnsavedChanges() const
{
    // The history's save point, not its depth: painting then undoing is clean again, while a save
    // followed by an undo is not.
    return canvas.history->hasUnsavedChanges();
}

double WidgetChild::viewRatio() const
{
    // The ratio of the buffer now held, not of the widget: after a move to another screen the two
    // can differ until rebuildView has run, and positions must match the buffer.
    return canvas.view->screenImage.devicePixelRatio();
}

// Fits scroll bars and view buffers to the widget's present size and repaints everything. With a
// busy document nothing is touched now; the call is repeated later.
void WidgetChild::rebuildView()
{
    if (canvas.document->isBusy()) {
        rebuildWhenIdle();
        return;
    }
    const int w = width();
    const int h = height();
    // The vertical bar stops one thickness above the bottom and the horizontal one runs the full
    // width there, so the two never overlap.
    verticalBar->setGeometry(w - scrollBarThickness, 0, scrollBarThickness, h - scrollBarThickness);
    horizontalBar->setGeometry(0, h - scrollBarThickness, w, scrollBarThickness);
    const double r = devicePixelRatioF();
    // The view is measured in device pixels. Rounding up leaves no bare strip at a fractional
    // ratio: 801 logical pixels at 1.25 are 1001.25, so 1002. The lower bound of 1 covers a widget
    // smaller than its own bars, where the difference is zero or negative.
    const int32_t vw = std::max(1, int32_t(std::ceil((w - scrollBarThickness) * r)));
    const int32_t vh = std::max(1, int32_t(std::ceil((h - scrollBarThickness) * r)));
    canvas.resizeView(nullptr, vw, vh, r);
    // Emitted after the resize so that listeners already find the new view size.
    emit resized(this, scrollBarThickness);
    canvas.view->updateScrollBars();
    canvas.view->update();
    repaintAll();
}

void WidgetChild::rebuildWhenIdle()
{
    // A resize during a long document operation would leave buffers of the old size behind: try
    // again once the operation has cleared the flag.
    if (rebuildPending_)
        return;
    // One timer at a time: ten resizes during a long operation lead to one waiting call, which
    // reads the latest size when it runs.
    rebuildPending_ = true;
    // With this widget as the context object, Qt drops the call if the canvas is destroyed first.
    QTimer::singleShot(50, this, [this] {
        // Cleared before the rebuild: if the document is still busy, rebuildView comes back to
        // rebuildWhenIdle, and a flag still set would end the retries there.
        rebuildPending_ = false;
        rebuildView();
    });
}

// Fits the page and remembers the transform this gave, so that isViewStillFitted can tell later
// whether anything has moved the view since.
void CanvasViewCommands::zoomToFit()
{
    // The material paste bar places its material in view coordinates: the view holds still meanwhile.
    if (owner_.edit().isMaterialPasteTarget())
        return;
    {
        // The block ends the wait cursor before the view is updated and the owner told.
        tolv::CWaitCursorScope wait;
        canvas_.view->control.zoomToFit();
    }
    const tolv::CMangaViewTransform& t = canvas_.view->transform;
    fitted_ = true;
    fittedZoom_ = t.zoom;
    fittedPanX_ = t.panX;
    fittedPanY_ = t.panY;
    fittedAngle_ = t.angle;
    canvas_.view->update();
    owner_.afterViewMoved(tolv::RefreshFlag::afterZoom);
}

bool WidgetChild::canUndo() const
{
    return canvas.canUndo();
}
bool WidgetChild::canRedo() const
{
    return canvas.canRedo();
}
bool WidgetChild::undo()
{
    return stepHistory(THistoryStep::undo);
}

bool WidgetChild::redo()
{
    return stepHistory(THistoryStep::redo);
}

// The family accessors stand in this source because the families are complete only here. The
// references they return are good for as long as the widget lives.
CanvasEditCommands& WidgetChild::edit()
{
    return families_->edit;
}

CanvasSelectionCommands& WidgetChild::selection()
{
    return families_->selection;
}

CanvasViewCommands& WidgetChild::viewCommands()
{
    return families_->view;
}

CanvasTransformCommands& WidgetChild::transform()
{
    return families_->transform;
}

CanvasFilterCommands& WidgetChild::filters()
{
    return families_->filters;
}

// unique_ptr does not pass constness on to what it points to, so it is the return type that keeps
// a const canvas's family read-only.
const CanvasFilterCommands& WidgetChild::filters() const
{
    return families_->filters;
}

CanvasLayerCommands& WidgetChild::layers()
{
    return families_->layers;
}

const CanvasLayerCommands& WidgetChild::layers() const
{
    return families_->layers;
}

CanvasLayerListCommands& WidgetChild::layerList()
{
    return families_->layerList;
}

CanvasMaterialCommands& WidgetChild::materials()
{
    return families_->materials;
}

CanvasPageCommands& WidgetChild::page()
{
    return families_->page;
}

CanvasInputCommands& WidgetChild::input()
{
    return families_->input;
}

const CanvasInputCommands& WidgetChild::input() const
{
    return families_->input;
}

CanvasFileCommands& WidgetChild::files()
{
    return families_->files;
}

CanvasTextCommands& WidgetChild::text()
{
    return families_->text;
}

CanvasAnnotationCommands& WidgetChild::annotations()
{
    return families_->annotations;
}

CanvasCloudCommands& WidgetChild::cloud()
{
    return families_->cloud;
}

TWidgetChildParts WidgetChild::parts()
{
    return {canvas, host_, horizontalBar, verticalBar, families_->pointer};
}

// A const canvas gives out less than the other overload: no host, scroll bars or pointer family.
TWidgetChildConstParts WidgetChild::parts() const
{
    return {canvas, cursors};
}

// Runs after every document change, because the title shows state that a change can alter, such as
// the mark for unsaved changes of a cloud image.
void WidgetChild::afterInput()
{
    updateWindowTitle();
    host_->updateStatusBar();
}

// The end point of nearly every command. The signal goes out even when the flags are empty, and
// before the title and status bar, so listeners have reacted by the time those are refreshed.
void WidgetChild::documentChanged(tolv::RefreshFlags flags)
{
    emit documentChangedBy(flags);
    afterInput();
}

// Undo and redo differ only in the engine call and the log word. False means there was no step to
// take, and then nothing is repainted or emitted.
bool WidgetChild::stepHistory(THistoryStep step)
{
    const bool back = step == THistoryStep::undo;
    if (!(back ? canvas.canUndo() : canvas.canRedo()))
        return false;
    tolv::RefreshFlags flags;
    const int64_t start = tolv::elapsedMsec();
    {
        // The scope covers the engine step alone, so the cursor is back to normal while the canvas
        // repaints and listeners run.
        tolv::CWaitCursorScope wait;
        flags = back ? canvas.undo(nullptr, 0) : canvas.redo(nullptr, 0);
    }
    debugLog(QStringLiteral("%1: %2[ms]")
                 .arg(back ? QStringLiteral("Undo") : QStringLiteral("Redo"))
                 .arg(tolv::elapsedMsec() - start));
    // The canvas is repainted before documentChanged tells the listeners.
    repaintDirty();
    repaintAll();
    documentChanged(flags);
    return true;
}

// The stored name as it is, which for a document never saved is a marker and no path. Text meant
// for the user comes from shownDocumentPath.
QString WidgetChild::documentPath() const
{
    return QString::fromStdU16String(canvas.document->name);
}

QString WidgetChild::shownDocumentPath() const
{
    const QString path = documentPath();
    // The whole string must match: a file saved as /art/Untitled is shown by its path.
    return path == QLatin1String("Untitled") ? AppContext::instance().uiText(int(ChildUiText::untitled)) : path;
}

// Changes the stored name only; the window keeps its old title until updateWindowTitle runs again.
void WidgetChild::setDocumentPath(const QString& path)
{
    canvas.document->name = path.toStdU16String();
}

// Builds the title from an upload mark, the name and the colour profile; the argument is ignored.
// A cloud image titled Page with parent version 7 and unsaved changes gives Page:r7+, and a local
// /art/a.kzp with the full path switched on gives a.kzp - /art.
void WidgetChild::updateWindowTitle(const QString&)
{
    QString title;
    const DialogVersionCreateBackgroundManager* uploader = host_->backgroundVersionManager();
    if (uploader && uploader->isUploading(uuid))
        title = QStringLiteral("[%1]").arg(AppContext::instance().accountText(int(ChildAccountText::saving)));
    if (cloudImage) {
        title += cloudImage->displayTitle();
        if (canvas.document->parentVersion > 0)
            title += QStringLiteral(":r%1").arg(canvas.document->parentVersion);
        if (hasUnsavedChanges())
            title += QLatin1Char('+');
    } else {
        const QString path = documentPath();
        const QFileInfo file(path);
        const bool untitled = path == QLatin1String("Untitled");
        title += untitled ? shownDocumentPath() : file.fileName();
        // The marker has no folder: absolutePath would turn it into the program's working
        // directory.
        if (!untitled && host_->settingsStore().value(QStringLiteral("env/fullPath"), false).toBool())
            title += QStringLiteral(" - ") + file.absolutePath();
    }
    const tolv::CColorManagement& colours = canvas.document->getColorManagement();
    if (colours.isEnabled() && colours.hasRgbProfile()) {
        // The CMYK name is shown only when that view is on and has a profile; otherwise the RGB
        // name stands, which the condition above has made sure of.
        const std::string& name = colours.isCmykView() && colours.hasCmykProfile() ? colours.getCmykProfileName()
                                                                                   : colours.getRgbProfileName();
        title += QStringLiteral(" < ") + QString::fromStdString(name) + QStringLiteral(" >");
    }
    // This runs after every input, so an unchanged title is not set again.
    if (title != windowTitle())
        setWindowTitle(title);
}

// Exact comparison is meant here: the values were copied from these same fields, so an untouched
// view compares equal, while the slightest pan, zoom or turn does not. Before the first zoomToFit,
// fitted_ decides.
bool CanvasViewCommands::isViewStillFitted() const
{
    const tolv::CMangaViewTransform& t = canvas_.view->transform;
    return fitted_ && t.zoom == fittedZoom_ && t.panX == fittedPanX_ && t.panY == fittedPanY_
        && t.angle == fittedAngle_;
}

void WidgetChild::resizeEvent(QResizeEvent*)
{
    // A free transform keeps the view where it was while its bar takes room below the canvases.
    const bool refit =
        families_->view.isViewStillFitted() && !canvas.document->isBusy() && !canvas.view->floatingTransform.isActive();
    // The answer is taken before this call because rebuilding may alter the very transform it
    // compares. With a busy document the rebuild is only queued and no refit follows.
    rebuildView();
    if (refit)
        families_->view.zoomToFit();
}

// Goes through the reasons to refuse one by one and ignores the event at the first that holds.
// Only when none does is the canvas marked closed and the signal sent.
void WidgetChild::closeEvent(QCloseEvent* event)
{
    // A paste aimed at this canvas is given up first, even when one of the later tests then
    // refuses the close.
    if (WidgetMaterialPaste* bar = host_->surroundings().materialPasteBar; bar && bar->targetCanvas() == this)
        bar->cancelPaste();
    // The host is asked, not this canvas, so an open bar holds back the closing of any canvas.
    if (host_->isGradMapBarVisible()) {
        showCanvasWarning(this, AppContext::instance().messageText(int(ChildMessageText::gradientMapOpen)));
        event->ignore();
        return;
    }
    // Refused without a message; the user can close again once the operation has ended.
    if (canvas.document->isBusy()) {
        event->ignore();
        return;
    }
    if (!families_->cloud.closeAllowedByUploads()) {
        event->ignore();
        return;
    }
    // A stroke still open here ends with its canvas, and so does its input, which the engine
    // shares with every other canvas.
    if (canvas.event->strokeHandler().strokeActive) {
        canvas.event->endStroke(nullptr);
        canvas.event->resetInput(false);
    }
    // Set ahead of the signal, so whoever handles closed already finds the flag.
    closedFlag = true;
    event->accept();
    emit closed(this);
}

// Reads for the shell and the command groups.
const tolv::CMangaDocument& WidgetChild::document() const
{
    return *canvas.document;
}

const tolv::CMangaView& WidgetChild::view() const
{
    return *canvas.view;
}
bool WidgetChild::isDocumentBusy() const
{
    return canvas.document->isBusy();
}
// Set-up of a new canvas.
bool WidgetChild::setUpDocument(const std::function<bool(tolv::CMangaDocument&)>& fill, TSavePoint savePoint)
{
    // When filling fails, the engine stays unbound and the history unmarked, and the caller is
    // left with a canvas that is not ready for use.
    if (!fill(*canvas.document))
        return false;
    bindEngine();
    // Marked after the filling, so that whatever it put into the history counts as saved. Any
    // other save point leaves the history as the filling left it.
    if (savePoint == TSavePoint::saved)
        canvas.history->markSaved();
    return true;
}

void WidgetChild::dropCloudIds()
{
    // Zero counts as a cloud id; only a negative one means there is no link to clear.
    if (canvas.document->artworkId >= 0)
        canvas.document->clearCloudLink();
}

// The page family: the View menu's document switches, colour management, the onion skin, timelapse.
tolv::CColorManagement& CanvasPageCommands::displayColourManagement()
{
    return canvas_.document->getColorManagement();
}

bool CanvasPageCommands::hasColourDisplayTransform() const
{
    return canvas_.document->getColorManagement().hasDisplayTransform();
}

bool CanvasPageCommands::canSoftProofCmyk() const
{
    return canvas_.document->getColorManagement().canSoftProof();
}

// As with the other switches of this family, the engine changes the document first and returns
// what needs refreshing; documentChanged then passes that on.
void CanvasPageCommands::toggleComicGuide()
{
    owner_.documentChanged(tolv::toggleComicGuide(canvas_));
}
void CanvasPageCommands::changeComicGuide(const std::function<void(tolv::CMangaDocument&)>& apply)
{
    owner_.documentChanged(tolv::changeComicGuide(canvas_, apply));
}
void CanvasPageCommands::fitCanvasToComicGuide(int32_t anchor)
{
    owner_.documentChanged(tolv::fitCanvasToComicGuide(canvas_, anchor));
}
void CanvasPageCommands::toggleCheckerBackground()
{
    owner_.documentChanged(tolv::toggleCheckerBackground(canvas_));
}
void CanvasPageCommands::setBackgroundColour(uint32_t colour)
{
    owner_.documentChanged(tolv::setBackgroundColour(canvas_, colour));
}
// A reference to the document's own settings, not a copy, so edits apply to it at once but tell
// nobody. showColourSettingsEdit makes them visible during the edit, and finishColourSettingsEdit
// ends it, told whether anything changed.
tolv::CColorManagement& CanvasPageCommands::colourManagementToEdit()
{
    return canvas_.document->getColorManagement();
}
void CanvasPageCommands::showColourSettingsEdit()
{
    owner_.documentChanged(tolv::previewColourSettings(canvas_));
}
void CanvasPageCommands::finishColourSettingsEdit(bool changed)
{
    owner_.documentChanged(tolv::finishColourSettings(canvas_, changed));
}
void CanvasPageCommands::toggleColourManagement()
{
    owner_.documentChanged(tolv::toggleColourManagement(canvas_));
}
void CanvasPageCommands::toggleCmykView()
{
    owner_.documentChanged(tolv::toggleCmykView(canvas_));
}
// The caller names the switch by a pointer to one of the animation's uint8_t members, so one
// method serves them all.
void CanvasPageCommands::toggleOnionSwitch(uint8_t tolv::CMangaAnimation::*flag)
{
    owner_.documentChanged(tolv::toggleOnionSwitch(canvas_, flag));
}
void CanvasPageCommands::setActiveFrameLayer(int32_t layerIndex)
{
    owner_.documentChanged(tolv::setActiveFrameLayer(canvas_, layerIndex));
}
// Affects this document only. The stored choice that new canvases start from is not written here,
// and no change is announced.
void CanvasPageCommands::setTimelapseRecording(bool enabled)
{
    canvas_.document->setTimelapseRecording(enabled);
}

// Snap-menu commands.
void CanvasPageCommands::keepSnapRuler(tolv::TSnapRuler ruler)
{
    tolv::pushSavedRuler(canvas_.document->snaps, std::move(ruler));
}
// Loading reorders the list, so an index taken before an earlier load may now name another guide.
// An index that the move refuses gives false and leaves the engine's guide alone.
bool CanvasPageCommands::loadSnapRuler(size_t index)
{
    std::vector<tolv::TSnapRuler>& kept = canvas_.document->snaps;
    // The guide loaded last is the first of the list.
    if (!tolv::moveSavedRulerToFront(kept, index))
        return false;
    // front() is the chosen guide only after the move above. It is applied to the engine's single
    // snap object, which is not part of this canvas, so the guide is not bound to this document.
    kept.front().applyTo(*tolv::CMangaEngine::instance().snap());
    owner_.repaintAll();
    return true;
}
void CanvasPageCommands::strokeSnapCurve(bool fade)
{
    // Lasts to the end of the method, so the wait cursor also covers the refresh that follows the
    // stroke.
    const tolv::CWaitCursorScope wait;
    owner_.documentChanged(tolv::runLayerMenuCommand(
        canvas_,
        [fade](tolv::CMangaEvent& event) {
            return event.strokePath(tolv::CMangaEngine::instance().snap()->controlPoints, fade, true, false);
        },
        tolv::RefreshFlag::NONE, false));
}

// The layer family.
bool CanvasLayerCommands::canFlipLayer() const
{
    return canvas_.event->canFlipLayer();
}

bool CanvasLayerCommands::canAlignLayer() const
{
    return canvas_.event->canAlignLayer();
}

// The argument is evaluated first: by the time documentChanged emits, the layer already has its
// new opacity and listeners read the new value. The same holds for the commands below.
void CanvasLayerCommands::setLayerOpacity(int32_t opacity)
{
    owner_.documentChanged(canvas_.event->setLayerOpacity(opacity));
}

void CanvasLayerCommands::setLayerBlendMode(int32_t mode)
{
    owner_.documentChanged(canvas_.event->setLayerBlendMode(mode));
}

void CanvasLayerCommands::toggleLayerClipping()
{
    owner_.documentChanged(canvas_.event->toggleClipping());
}

void CanvasLayerCommands::toggleLayerLock()
{
    owner_.documentChanged(canvas_.event->toggleLocked());
}

void CanvasLayerCommands::toggleLayerProtectAlpha()
{
    owner_.documentChanged(canvas_.event->toggleProtectAlpha());
}

void CanvasLayerCommands::combineInFolder()
{
    owner_.documentChanged(canvas_.event->combineInFolder());
}

void CanvasLayerCommands::mergeFolder()
{
    owner_.documentChanged(canvas_.event->mergeFolder());
}

void CanvasLayerCommands::addLayer(int32_t kind, const QString& name)
{
    // The engine keeps names as UTF-16, hence the conversion.
    owner_.documentChanged(tolv::addNamedLayer(canvas_, kind, name.toStdU16String()));
}

void CanvasLayerCommands::addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density)
{
    owner_.documentChanged(tolv::addHalftoneLayer(canvas_, type, lines, densityType, density));
}

void CanvasLayerCommands::duplicateLayers()
{
    owner_.documentChanged(canvas_.event->duplicateLayers());
}

void CanvasLayerCommands::deleteLayers()
{
    owner_.documentChanged(canvas_.event->deleteLayers());
}

void CanvasLayerCommands::mergeDown()
{
    owner_.documentChanged(canvas_.event->mergeDown());
}

void CanvasLayerCommands::mergeMaterials()
{
    owner_.documentChanged(canvas_.event->mergeMaterials("Merge Material"));
}

void CanvasLayerCommands::convertLayerToColour()
{
    owner_.documentChanged(canvas_.event->convertTo32bpp());
}

void CanvasLayerCommands::convertLayerToGrey()
{
    owner_.documentChanged(canvas_.event->convertTo8bpp(true));
}

void CanvasLayerCommands::convertLayerToMono()
{
    owner_.documentChanged(canvas_.event->convertTo1bpp());
}

void CanvasLayerCommands::alignLayer(int32_t position)
{
    owner_.documentChanged(canvas_.event->alignLayer(position));
}

void CanvasLayerCommands::clearSelected()
{
    // The results of clearing, filling and flipping go through layerMenuResult to become refresh
    // flags, while most commands above return flags directly.
    owner_.documentChanged(tolv::layerMenuResult(canvas_.event->clearSelected()));
}

void CanvasLayerCommands::fillSelected(uint32_t colour)
{
    owner_.documentChanged(tolv::layerMenuResult(canvas_.event->fillSelected(colour)));
}

void CanvasLayerCommands::flipLayerVertically()
{
    owner_.documentChanged(tolv::layerMenuResult(canvas_.event->upsideDownLayer()));
}

void CanvasLayerCommands::flipLayerHorizontally()
{
    owner_.documentChanged(tolv::layerMenuResult(canvas_.event->mirrorLayer()));
}

void CanvasLayerCommands::rotateActiveLayer(double radians, int32_t smoothing)
{
    // The angle is in radians: a quarter turn is about 1.5708, not 90.
    owner_.documentChanged(tolv::rotateActiveLayer(canvas_, radians, smoothing));
}

void CanvasLayerCommands::mergeAllLayers(const tolv::TExportOptions& options, bool bakesBackground)
{
    // The merge reports only whether it was done, so the flags are chosen here: a full rebuild of
    // the layers on success, none on failure. Listeners are told in both cases.
    owner_.documentChanged(canvas_.event->mergeAllLayers(options, bakesBackground) ? tolv::LayerRefresh::rebuilt
                                                                                   : tolv::RefreshFlag::NONE);
}

void CanvasLayerCommands::toggleMaskType(int32_t type)
{
    owner_.documentChanged(tolv::toggleMaskType(canvas_, type));
}

// The frame-material family.
void CanvasMaterialCommands::addFrameMaterials(const std::vector<tolv::TRect>& frames, int32_t lineWidth,
                                               bool foreground)
{
    // All frames are added inside one layer command rather than one each. Their flags are joined
    // with |=, so a refresh that any single frame needs is kept; an empty list adds nothing and
    // yields empty flags.
    owner_.documentChanged(tolv::runLayerMenuCommand(
        canvas_,
        [&](tolv::CMangaEvent& event) {
            tolv::RefreshFlags placed;
            for (const tolv::TRect& r : frames)
                placed |= event.addFrameMaterial(r.x, r.y, r.w, r.h, lineWidth, foreground);
            return placed;
        },
        tolv::RefreshFlag::CHILD_R, true));
}

void CanvasMaterialCommands::divideFrame(int32_t rows, int32_t columns, int32_t gap)
{
    // The one gap is passed twice, so rows and columns are spaced alike.
    owner_.documentChanged(tolv::runLayerMenuCommand(
        canvas_, [&](tolv::CMangaEvent& event) { return event.divideFrameGrid(0, 0, rows, columns, gap, gap, false); },
        tolv::RefreshFlag::NONE, false));
}

void CanvasMaterialCommands::resetMaterialScale()
{
    // The two resets share one engine call: the first switch stands for the scale and the second
    // for the angle, so this one leaves the angle as it is and resetMaterialAngle leaves the
    // scale.
    owner_.documentChanged(canvas_.event->resetMaterialTransform(true, false, std::string()));
}

void CanvasMaterialCommands::resetMaterialAngle()
{
    owner_.documentChanged(canvas_.event->resetMaterialTransform(false, true, std::string()));
}

void CanvasMaterialCommands::setMaterialLine(int32_t lineWidth, uint32_t colour)
{
    owner_.documentChanged(tolv::setMaterialLine(canvas_, lineWidth, colour));
}
