#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <tuple>

#include "app/settings/settings_store.h"
#include "engine/page/refresh_flag.h"

class DialogVersionCreateBackgroundManager;
class QDropEvent;
class ToolBarKeyboardlessSupport;
class WidgetCentral;
class WidgetChild;
class WidgetGradMapList;
class WidgetMaterialPaste;

class QObject;

namespace tolv {
struct TBrushInfo;
struct TColorProfileList;
} // namespace tolv

namespace Kesv {
class Annotation;
class ArtworkBase;
class ImageContainerBase;
} // namespace Kesv

// The last tablet sample any canvas saw: view pixels, pressure, and a fourth value that is always 1.
struct TTabletSample {
    double x = 0.0;
    double y = 0.0;
    double pressure = 0.0;
    double w = 1.0;
};

// Input state that spans events: the wheel's partial steps and the pinch's reference values. The
// host keeps one and starts it afresh whenever another canvas becomes current, so that a partial
// step of one canvas never completes on another.
struct TCanvasGestureState {
    int32_t wheelAccumulator = 0;
    double pinchScale = 1.0;
    int32_t pinchAngle = 0;
};

// The transform bars' choices the main window keeps with its settings.
enum class TransformChoice { filter, meshFilter, anchor };

// The views and status that follow the canvases and the panels. A canvas's document change does not come here: the
// canvas announces it (WidgetChild::documentChangedBy) and the window follows.
class IHostViews {
public:
    virtual ~IHostViews() = default;
    // Brings the views named by the refresh flags up to date after a change of state that is not a document's: the
    // colours, the colour selector, the brushes.
    virtual void refreshEditorState(tolv::RefreshFlags flags) = 0;
    virtual void updateStatusBar() = 0;
    virtual void setDebugStatus(int line, const QString& text) = 0;
    // The brush-script editor's buttons follow the active brush; nothing while there is no editor.
    virtual void refreshBrushScriptEditor() = 0;
    // The layer panel's list takes the held keys from the canvas's view and repaints.
    virtual void updateLayerListKeyState(WidgetChild*) = 0;
    // The navigator's controls follow the current view after it zoomed, scrolled or turned.
    virtual void syncNavigator() = 0;
    // After a colour change: what shows the colour on the canvas (the shape brush's entered shape)
    // and the gradient tool's preview follow.
    virtual void refreshAfterColorChange() = 0;
    virtual void updateGradPreview(int index) = 0;
};

// The canvases of the document area: which one is current, the area itself, and the editors the window opens on
// a canvas's layer or material.
class IHostCanvases {
public:
    virtual ~IHostCanvases() = default;
    // The canvas of the document area's current sub-window, or null.
    virtual WidgetChild* currentChild() const = 0;
    // Every canvas of the document area, in the order its sub-windows were made.
    virtual QList<WidgetChild*> openChildren() const = 0;
    // Settles a floating edit of the current canvas (a transform) before the layers change under it.
    virtual void commitCurrentCanvasEdit() = 0;
    // The text of a text layer (object -1) or of a vector layer's text object in the text editor.
    virtual void editLayerText(int layerIndex, int objectIndex) = 0;
    // The material tool's properties handle was pressed: the current material's properties dialog,
    // then the release that press never gets.
    virtual void editMaterialFromCanvas() = 0;
};

// The main window's settings file, the per-user data folder and what is kept in it.
class IHostSettings {
public:
    virtual ~IHostSettings() = default;
    // Writes the values set through setSetting to the settings file now; false, with the failure
    // in the debug log, when the file could not be written.
    virtual bool flushSettings() = 0;
    // The per-user data folder, ending with "/".
    virtual QString dataFolder() const = 0;
    // The RGB and CMYK profiles found at start-up; null when none were looked for.
    virtual const tolv::TColorProfileList* colorProfiles() const = 0;
    // Writes the brush panel's list to its settings file.
    virtual void saveBrushes() = 0;
    // Writes the palette panel's entries to their settings file.
    virtual void savePalettes() = 0;
    // The main window's settings, which its users read and write themselves.
    SettingsStore& settingsStore() const { return store_; }

protected:
    // The store outlives the host; it may be a member of the host not yet made.
    explicit IHostSettings(SettingsStore& store) : store_(store) {}

private:
    SettingsStore& store_;
};

// Files: saving and opening canvases, the recent list, taking in a canvas made elsewhere, autosave and timelapse
// recording.
class IHostFiles {
public:
    virtual ~IHostFiles() = default;
    // Saves the canvas under its path, asking for one when it has none; false when nothing was saved.
    std::function<bool(WidgetChild* canvas)> saveCanvas;
    // Opens a file as a new canvas; false, with the error shown, when it cannot be opened.
    virtual bool openDocumentPath(const QString& path, bool addToRecent, bool quiet) = 0;
    // File > Open.
    virtual void onFileOpen() = 0;
    virtual void addRecentFile(const QString& path) = 0;
    // The canvas was written to its file: its autosave copy is out of date.
    virtual void onCanvasSaved(WidgetChild* canvas) = 0;
    // Takes a canvas made elsewhere into the document area under the path.
    virtual void addCanvas(WidgetChild* canvas, const QString& path) = 0;
    // Timed autosave holds off while a canvas is saved to the cloud.
    std::function<void(bool paused)> setAutoSavePaused;
    // Timelapse recording of the current canvas on or off; the Timelapse action shows it and the
    // choice is kept for the next canvas.
    virtual void setTimelapseEnabled(bool enabled) = 0;
};

// What the window hands its canvases as objects and values rather than as answers to calls: the input state
// that spans canvases and the bars beside them, which take a canvas's pointer or keys first. The window fills it
// as it builds its parts; until then a bar is null and every answer is that of a window without the part.
struct TCanvasSurroundings {
    // The document area that holds the canvases, the material paste bar and the floating transform bars.
    WidgetCentral* documentArea = nullptr;
    // The document area's material paste bar, which takes the pointer of the canvas it works on.
    WidgetMaterialPaste* materialPasteBar = nullptr;
    // The keyboard-substitute bar, which sees every canvas mouse and key event first.
    ToolBarKeyboardlessSupport* keyboardlessBar = nullptr;
    TTabletSample tabletSample;
    TCanvasGestureState gesture;
    // Qt's tablet events draw strokes: off while the settings ignore tablet events or take the pen
    // through mouse coordinates, and then the mouse events Qt makes from them draw instead.
    std::function<bool()> tabletEventsDriveStrokes = [] { return true; };
    // The material paste bar works on the canvas and takes its pointer over its tools.
    std::function<bool(const WidgetChild*)> materialPasteOwns = [](const WidgetChild*) { return false; };
    // The material paste bar starts placing the tile or tone file at the document point on the
    // canvas; false when there is no bar to do it.
    std::function<bool(WidgetChild*, const QString& path, double x, double y, bool tile)> startMaterialPaste =
        [](WidgetChild*, const QString&, double, double, bool) { return false; };
};

// Pen, touch and drag input that spans canvases, and the bars that take a canvas's pointer or keys first.
class IHostInput {
public:
    virtual ~IHostInput() = default;
    // The pen's eraser end switches to the eraser tool and back.
    virtual void penEraserSwitch(bool eraser) = 0;
    // A drag entered or moved over a drop target: every target marks whether it could take the data.
    virtual void markDropTargets(QDropEvent* event) = 0;
    // The drag left or was dropped: no target takes it any more.
    virtual void clearDropTargets() = 0;
    TCanvasSurroundings& surroundings() { return surroundings_; }
    const TCanvasSurroundings& surroundings() const { return surroundings_; }

private:
    TCanvasSurroundings surroundings_;
};

// The tool and brush the main window shows, and their changes.
class IHostTools {
public:
    virtual ~IHostTools() = default;
    // The main window's number of the engine's current tool (0 brush ... 18 lasso eraser).
    virtual int currentToolIndex() const = 0;
    // The brush the brush controls show and the brush list's active index (-1 none); null and -1
    // without a brush panel.
    virtual tolv::TBrushInfo* currentBrush() const = 0;
    std::function<int()> currentBrushIndex;
    // Calls changed on the brush panel's changes (another brush chosen, the opacity slider moved) while
    // the context lives.
    std::function<void(QObject* context, std::function<void()> changed)> connectBrushChanges;
    // Calls toolSelected (with the previous tool's number) after the window selected another tool, and
    // snapChanged after its snap settings action changed, while the context lives.
    std::function<void(QObject* context, std::function<void(int)> toolSelected, std::function<void()> snapChanged)>
        connectToolChanges;
    // The tool the main window shows becomes the panel editor.
    std::function<void()> selectPathTool;
};

// Cloud review: the annotation bar and detail panel, the comic-project window, background uploads of new
// versions.
class IHostReview {
public:
    virtual ~IHostReview() = default;
    // The annotation filter chosen on the annotation bar: 1 none, 2 unread, 3 active, 4 every version's.
    virtual int annotationFilter() const = 0;
    // Annotation mode ends on the current canvas and the bar follows.
    std::function<void()> finishAnnotationMode;
    // Shows an annotation of the artwork in the detail panel next to the global point.
    virtual void openAnnotationDetail(const QPoint& globalPos, const Kesv::ArtworkBase* artwork,
                                      Kesv::Annotation* annotation, int versionNumber) = 0;
    // The main window's button that adds review annotations is checked.
    std::function<bool()> isAnnotationAddChecked;
    // A cloud comic project is open in the project window.
    virtual bool isProjectOpen() const = 0;
    // Opens a copy of the project in the project window without waiting for its pages; the caller
    // keeps its object.
    virtual void openProjectNoWait(Kesv::ImageContainerBase* project) = 0;
    std::function<void()> hideProjectWindow;
    // The background uploader of new cloud versions; null until the window made it.
    virtual DialogVersionCreateBackgroundManager* backgroundVersionManager() const = 0;
};

// The floating bars and docks beside the canvases: the gradation-map bar and preset list, the palette generator,
// the transform bars' kept choices.
class IHostDocks {
public:
    virtual ~IHostDocks() = default;
    virtual bool isGradMapBarVisible() const = 0;
    // Shows or hides the gradation-map preset list, making it on first use.
    virtual void showGradMapListDock(bool visible) = 0;
    // The gradation-map preset list; null until it has been made.
    std::function<WidgetGradMapList*()> gradMapList;
    // Hides the palette generator when it shows, else shows it, making it on first use.
    virtual void togglePaletteGenerator() = 0;
    // A transform bar's choice ("etc/transformFilter", "etc/meshFilter", "etc/transformAnchor").
    virtual void storeTransformChoice(TransformChoice which, int value) = 0;
};

// Some roles of the canvases' host, each reached on its own: what a user that calls several roles keeps in place of
// the whole host. Made from the one object that plays them all (the window's host, a test's), from a set of more
// roles, or empty, when every role is null.
template <class... Roles>
class THostRoles {
public:
    THostRoles() = default;
    template <class Host>
    explicit THostRoles(Host* host) : roles_(static_cast<Roles*>(host)...)
    {
    }
    template <class... More>
    THostRoles(const THostRoles<More...>& more) : roles_(more.template role<Roles>()...)
    {
    }
    template <class Role>
    Role* role() const
    {
        return std::get<Role*>(roles_);
    }

private:
    std::tuple<Roles*...> roles_{};
};

// What a canvas window needs of the window that holds it, by role. Every call of every role is pure or a
// function the host sets when it is made: the main window owns the one object that implements them all, which
// the application context also holds, so a role it forgot would not compile, or fail at its first call, rather
// than do nothing. The functions are the calls whose only body sits with the window. Only what makes canvases names the
// whole host; every other user takes the roles it calls. Tests start from the null host of the test tree and override
// the calls they watch.
class ICanvasHost : public IHostViews,
                    public IHostCanvases,
                    public IHostSettings,
                    public IHostFiles,
                    public IHostInput,
                    public IHostTools,
                    public IHostReview,
                    public IHostDocks {
protected:
    explicit ICanvasHost(SettingsStore& settings) : IHostSettings(settings) {}
};
