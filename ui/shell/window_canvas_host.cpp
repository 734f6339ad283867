/*
 * Links the canvases to the main window: what a canvas asks of its host is passed on to the window
 * or to one of the groups. The constructor fills the callbacks, and most of the overrides below it
 * forward a single call without logic of their own. The host itself keeps little: which canvas is
 * current, and the list of colour profiles. Most callbacks capture this and reach the window
 * through it, so they must not be called once the host or the window is gone.
 */
#include "ui/shell/window_canvas_host.h"

#include <QSettings>

#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/common/debug_log.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_trackbar_simple.h"
#include "ui/project/dialog_project.h"
#include "ui/shell/main_window.h"

// Only installs the callbacks and runs none of them. They look up the canvas area and the panels
// when called, so these may be made after the host.
WindowCanvasHost::WindowCanvasHost(MainWindow& window, const TGroups& groups)
    : ICanvasHost(settingsStore_), window_(window), groups_(groups)
{
    TCanvasSurroundings& around = surroundings();
    // Reads the options at each call, so a changed setting counts from the next question on.
    // Tablet events drive strokes only if they are not ignored and the coordinate mode is 0.
    around.tabletEventsDriveStrokes = [this] {
        const TPenOptions& pen = groups_.options.penOptions();
        return !pen.ignoreTabletEvent && pen.brushCoordinateMode == 0;
    };
    // The test for a null canvas matters: without it, a paste that has no target would count as
    // owned by a null canvas.
    around.materialPasteOwns = [this](const WidgetChild* canvas) {
        const WidgetCentral* area = window_.canvasArea();
        return area && canvas && area->materialPaste->targetCanvas() == canvas;
    };
    around.startMaterialPaste = [this](WidgetChild* canvas, const QString& path, double x, double y, bool tile) {
        WidgetCentral* area = window_.canvasArea();
        // A paste starts on the current canvas only; for another canvas, or none, nothing is begun
        // and the answer is false.
        if (!area || !canvas || canvas != window_.currentChild())
            return false;
        area->materialPaste->beginPaste(*canvas, x, y, path, tile);
        // beginPaste gives no result that is used here, so success is read from the paste's state:
        // false tells the caller that no paste is running.
        return area->materialPaste->isActive();
    };
    // The canvas must not be null. The result of its own save is handed back unchanged.
    saveCanvas = [](WidgetChild* canvas) { return canvas->files().save(); };
    setAutoSavePaused = [this](bool paused) {
        const WidgetCentral* area = window_.canvasArea();
        // Without a canvas area or auto-save the request is dropped, not kept for later.
        if (!area || !area->autoSave)
            return;
        if (paused)
            area->autoSave->pause();
        else
            area->autoSave->resume();
    };
    // Gives -1 when the brush panel or its list does not exist.
    currentBrushIndex = [this] {
        const WindowPanels& panels = groups_.panels;
        return panels.brushPanel && panels.brushPanel->list ? panels.brushPanel->list->activeIndex() : -1;
    };
    // Connects only to the panels that exist at this moment; one made later is not picked up, so
    // this has to be called once the panels are there. The connections end when context is
    // destroyed. Each call connects again, so calling twice with the same context makes changed
    // run twice for one change.
    connectBrushChanges = [this](QObject* context, const std::function<void()>& changed) {
        const WindowPanels& panels = groups_.panels;
        if (panels.brushPanel && panels.brushPanel->list)
            QObject::connect(panels.brushPanel->list, &WidgetBrushList::brushChanged, context, changed);
        // Queued: the slider tells its value before the panel has written it into the brush.
        if (panels.brushControlPanel && panels.brushControlPanel->opacitySlider)
            QObject::connect(panels.brushControlPanel->opacitySlider, &WidgetTrackbarSimple::valueChanged, context,
                             changed, Qt::QueuedConnection);
    };
    // applyToolChange emits afterToolSelected with the previous tool's index, and that number
    // reaches toolSelected as it is. A listener that needs the tool now in use has to ask for it.
    connectToolChanges = [this](QObject* context, std::function<void(int)> toolSelected,
                                std::function<void()> snapChanged) {
        QObject::connect(&window_, &MainWindow::afterToolSelected, context, std::move(toolSelected));
        QObject::connect(&window_, &MainWindow::snapButtonUpdated, context, std::move(snapChanged));
    };
    selectPathTool = [this] { window_.setPathTool(); };
    finishAnnotationMode = [this] { groups_.annotations.FinishAnnotationMode(); };
    isAnnotationAddChecked = [this] { return groups_.annotations.isAddingAnnotation(); };
    hideProjectWindow = [this] {
        // A null pointer means there is no project window to hide.
        if (DialogProject* projectWindow = groups_.cloud.cloudProjectWindow())
            projectWindow->hide();
    };
    // Hands out the panel pointer as it stands at the call, so it may be null and should be asked
    // for again instead of being kept.
    gradMapList = [this] { return groups_.panels.gradMapListPanel; };
}

// Returns true only if the canvas really changed, which lets the caller skip work on a repeated
// activation. Null is accepted and means that no canvas is current.
bool WindowCanvasHost::makeCurrent(const WidgetChild* canvas)
{
    // This has to come before the reset below: activating the same canvas again would otherwise
    // wipe out a gesture in progress.
    if (canvas == current_)
        return false;
    // The gesture state is shared by the canvases through the surroundings, so what was begun on
    // the old canvas must not continue on the new one.
    surroundings().gesture = TCanvasGestureState();
    current_ = canvas;
    return true;
}

void WindowCanvasHost::refreshEditorState(tolv::RefreshFlags flags)
{
    groups_.refresh.refreshViews(flags);
}

void WindowCanvasHost::updateStatusBar()
{
    window_.updateStatusBar();
}

void WindowCanvasHost::penEraserSwitch(bool eraser)
{
    // The option about the pen's tail is read at each switch, so a change to it needs no notice to
    // the tools.
    groups_.tools.penEraserSwitch(eraser, groups_.options.penOptions().penTailIgnored);
}

// The leading :: in the body picks the free function of the same name; without it the method would
// call itself without end.
void WindowCanvasHost::setDebugStatus(int line, const QString& text)
{
    ::setDebugStatus(line, text);
}

void WindowCanvasHost::refreshBrushScriptEditor()
{
    window_.refreshBrushScriptEditor();
}

WidgetChild* WindowCanvasHost::currentChild() const
{
    return window_.currentChild();
}

QList<WidgetChild*> WindowCanvasHost::openChildren() const
{
    return window_.openChildren();
}

bool WindowCanvasHost::openDocumentPath(const QString& path, bool addToRecent, bool quiet)
{
    return window_.openDocumentPath(path, addToRecent, quiet);
}

void WindowCanvasHost::onFileOpen()
{
    window_.onFileOpen();
}

void WindowCanvasHost::addRecentFile(const QString& path)
{
    window_.addRecentFile(path);
}

// Auto-save is told of the save first, then the status bar is brought up to date.
void WindowCanvasHost::onCanvasSaved(WidgetChild* canvas)
{
    window_.canvasArea()->autoSave->onCanvasSaved(canvas);
    window_.updateStatusBar();
}

bool WindowCanvasHost::isGradMapBarVisible() const
{
    return window_.isGradMapBarVisible();
}

void WindowCanvasHost::commitCurrentCanvasEdit()
{
    window_.commitCurrentCanvasEdit();
}

void WindowCanvasHost::addCanvas(WidgetChild* canvas, const QString& path)
{
    window_.addCanvas(canvas, path);
}

DialogVersionCreateBackgroundManager* WindowCanvasHost::backgroundVersionManager() const
{
    return groups_.session.versionUploader();
}

int WindowCanvasHost::annotationFilter() const
{
    return groups_.annotations.annotationFilter();
}

void WindowCanvasHost::openAnnotationDetail(const QPoint& globalPos, const Kesv::ArtworkBase* artwork,
                                            Kesv::Annotation* annotation, int versionNumber)
{
    groups_.annotations.OpenAnnotationDetail(globalPos, artwork, annotation, versionNumber);
}

void WindowCanvasHost::updateLayerListKeyState(WidgetChild* canvas)
{
    groups_.panels.updateLayerListKeyState(canvas);
}

void WindowCanvasHost::syncNavigator()
{
    groups_.panels.syncNavigator();
}

void WindowCanvasHost::editLayerText(int layerIndex, int objectIndex)
{
    groups_.panels.editLayerText(layerIndex, objectIndex);
}

void WindowCanvasHost::editMaterialFromCanvas()
{
    groups_.materials.editMaterialFromCanvas();
}

QString WindowCanvasHost::dataFolder() const
{
    return window_.dataFolder();
}

// Points to the host's own list, so the pointer is good for as long as the host lives.
// collectColorProfiles empties and refills that list, so entries taken from it must not be kept
// across a new collection.
const tolv::TColorProfileList* WindowCanvasHost::colorProfiles() const
{
    return &colorProfiles_;
}

void WindowCanvasHost::collectColorProfiles()
{
    // Emptied first, so that collecting again neither lists a profile twice nor keeps one whose
    // file has gone.
    colorProfiles_.clear();
    // The folders are added in the order the engine names them, based on the window's data folder.
    for (const std::u16string& folder : tolv::colorProfileFolders(dataFolder().toStdU16String()))
        colorProfiles_.addFolder(folder);
}

void WindowCanvasHost::setTimelapseEnabled(bool enabled)
{
    window_.setTimelapseEnabled(enabled);
}

int WindowCanvasHost::currentToolIndex() const
{
    return groups_.tools.currentToolIndex();
}

// Goes the same way as currentBrushIndex: where that gives -1 for a missing panel or list, this
// gives null, so callers have to test the result.
tolv::TBrushInfo* WindowCanvasHost::currentBrush() const
{
    const WindowPanels& panels = groups_.panels;
    return panels.brushPanel && panels.brushPanel->list ? panels.brushPanel->list->currentBrush() : nullptr;
}

void WindowCanvasHost::showGradMapListDock(bool visible)
{
    groups_.docks.showGradMapListDock(visible);
}

// Flips the dock's state, unlike showGradMapListDock, which is told the state to set; calling it
// twice brings the first state back.
void WindowCanvasHost::togglePaletteGenerator()
{
    groups_.docks.togglePaletteGeneratorDock();
}

bool WindowCanvasHost::isProjectOpen() const
{
    return window_.isProjectOpen();
}

void WindowCanvasHost::openProjectNoWait(Kesv::ImageContainerBase* project)
{
    window_.openProjectNoWait(project);
}

void WindowCanvasHost::markDropTargets(QDropEvent* event)
{
    window_.markDropTargets(event);
}

void WindowCanvasHost::clearDropTargets()
{
    window_.clearDropTargets();
}

void WindowCanvasHost::storeTransformChoice(TransformChoice which, int value)
{
    groups_.options.storeTransformChoice(which, value);
}

void WindowCanvasHost::saveBrushes()
{
    groups_.panelFiles.saveBrushes();
}

void WindowCanvasHost::savePalettes()
{
    groups_.panelFiles.savePalettes();
}

void WindowCanvasHost::refreshAfterColorChange()
{
    groups_.colour.refreshAfterColorChange();
}

void WindowCanvasHost::updateGradPreview(int index)
{
    window_.updateGradPreview(index);
}

// Writes the settings out now and tells whether that worked.
bool WindowCanvasHost::flushSettings()
{
    QSettings& settings = window_.settings();
    // QSettings holds changes back and writes them later, so a failed write shows in status() only
    // after sync. Asking for the status first could report success for changes not yet on disk.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // The log names the file, so that a folder without write permission can be found; the caller
    // only learns false.
    debugLog(QStringLiteral("Config.ini not written: %1").arg(settings.fileName()));
    return false;
}
