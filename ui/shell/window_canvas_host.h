#pragma once

#include "engine/colour/color_management.h"
#include "ui/canvas/canvas_host.h"

class AnnotationCommands;
class CloudSession;
class ColourCommands;
class MainWindow;
class MaterialCommands;
class PanelFiles;
class RefreshDispatcher;
class ToolCommands;
class WindowCloudHost;
class WindowDocks;
class WindowOptions;
class WindowPanels;

// The main window as its canvases, panels and dialogs see it. The window owns it and hands it to every
// canvas; it keeps the input state that spans canvases and reaches the window's groups for the rest.
class WindowCanvasHost final : public ICanvasHost {
public:
    struct TGroups {
        WindowPanels& panels;
        PanelFiles& panelFiles;
        WindowOptions& options;
        WindowDocks& docks;
        ToolCommands& tools;
        ColourCommands& colour;
        MaterialCommands& materials;
        AnnotationCommands& annotations;
        CloudSession& session;
        WindowCloudHost& cloud;
        RefreshDispatcher& refresh;
    };
    // The answers the canvases read from their surroundings come from the groups; the window sets the bars
    // as it builds them.
    WindowCanvasHost(MainWindow& window, const TGroups& groups);
    // The canvas becomes the current one; false when it already was. A partial wheel step or a pinch
    // reference belongs to the canvas it began on, so that another canvas starts them afresh.
    bool makeCurrent(const WidgetChild* canvas);

    // IHostViews
    void refreshEditorState(tolv::RefreshFlags flags) override;
    void updateStatusBar() override;
    void setDebugStatus(int line, const QString& text) override;
    void refreshBrushScriptEditor() override;
    void updateLayerListKeyState(WidgetChild* canvas) override;
    void syncNavigator() override;
    void refreshAfterColorChange() override;
    void updateGradPreview(int index) override;
    // IHostCanvases
    WidgetChild* currentChild() const override;
    QList<WidgetChild*> openChildren() const override;
    void commitCurrentCanvasEdit() override;
    void editLayerText(int layerIndex, int objectIndex) override;
    void editMaterialFromCanvas() override;
    // IHostSettings
    bool flushSettings() override;
    QString dataFolder() const override;
    const tolv::TColorProfileList* colorProfiles() const override;
    void saveBrushes() override;
    void savePalettes() override;
    // IHostFiles
    bool openDocumentPath(const QString& path, bool addToRecent, bool quiet) override;
    void onFileOpen() override;
    void addRecentFile(const QString& path) override;
    void onCanvasSaved(WidgetChild* canvas) override;
    void addCanvas(WidgetChild* canvas, const QString& path) override;
    void setTimelapseEnabled(bool enabled) override;
    // IHostInput
    void penEraserSwitch(bool eraser) override;
    void markDropTargets(QDropEvent* event) override;
    void clearDropTargets() override;
    // IHostTools
    int currentToolIndex() const override;
    tolv::TBrushInfo* currentBrush() const override;
    // IHostReview
    int annotationFilter() const override;
    void openAnnotationDetail(const QPoint& globalPos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                              int versionNumber) override;
    bool isProjectOpen() const override;
    void openProjectNoWait(Kesv::ImageContainerBase* project) override;
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const override;
    // IHostDocks
    bool isGradMapBarVisible() const override;
    void showGradMapListDock(bool visible) override;
    void togglePaletteGenerator() override;
    void storeTransformChoice(TransformChoice which, int value) override;

    // The ".icc" and ".icm" files of the system colour folder, the user's colour folder and the
    // program's "icc_profile" folder, read once at start-up.
    void collectColorProfiles();

private:
    // Held in memory until the window opens its settings file and attaches it.
    SettingsStore settingsStore_;
    MainWindow& window_;
    TGroups groups_;
    const WidgetChild* current_ = nullptr;
    tolv::TColorProfileList colorProfiles_;
};
