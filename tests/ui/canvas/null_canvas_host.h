#pragma once

#include <QString>
#include <QVariant>

#include "ui/canvas/canvas_host.h"

// The host of a canvas, panel or dialog under test when the test needs no window around it: every role
// answers as a window without that part would (no panel, no bar, no editor, nothing current, no file
// written) and records nothing. A test that watches a role derives from it and overrides that role's
// calls; the program's window implements every role itself, so a role it forgets does not compile.
class NullCanvasHost : public ICanvasHost {
public:
    NullCanvasHost() : ICanvasHost(store_)
    {
        saveCanvas = [](WidgetChild*) { return false; };
        setAutoSavePaused = [](bool) {};
        currentBrushIndex = [] { return -1; };
        connectBrushChanges = [](QObject*, const std::function<void()>&) {};
        connectToolChanges = [](QObject*, const std::function<void(int)>&, const std::function<void()>&) {};
        selectPathTool = [] {};
        finishAnnotationMode = [] {};
        isAnnotationAddChecked = [] { return false; };
        hideProjectWindow = [] {};
        gradMapList = [] { return static_cast<WidgetGradMapList*>(nullptr); };
    }
    // IHostViews
    void refreshEditorState(tolv::RefreshFlags) override {}
    void updateStatusBar() override {}
    void setDebugStatus(int, const QString&) override {}
    void refreshBrushScriptEditor() override {}
    void updateLayerListKeyState(WidgetChild*) override {}
    void syncNavigator() override {}
    void refreshAfterColorChange() override {}
    void updateGradPreview(int) override {}
    // IHostCanvases
    WidgetChild* currentChild() const override { return nullptr; }
    QList<WidgetChild*> openChildren() const override { return {}; }
    void commitCurrentCanvasEdit() override {}
    void editLayerText(int, int) override {}
    void editMaterialFromCanvas() override {}
    // IHostSettings
    bool flushSettings() override { return true; }
    QString dataFolder() const override { return {}; }
    const tolv::TColorProfileList* colorProfiles() const override { return nullptr; }
    void saveBrushes() override {}
    void savePalettes() override {}
    // IHostFiles
    bool openDocumentPath(const QString&, bool, bool) override { return false; }
    void onFileOpen() override {}
    void addRecentFile(const QString&) override {}
    void onCanvasSaved(WidgetChild*) override {}
    void addCanvas(WidgetChild*, const QString&) override {}
    void setTimelapseEnabled(bool) override {}
    // IHostInput
    void penEraserSwitch(bool) override {}
    void markDropTargets(QDropEvent*) override {}
    void clearDropTargets() override {}
    // IHostTools
    int currentToolIndex() const override { return 0; }
    tolv::TBrushInfo* currentBrush() const override { return nullptr; }
    // IHostReview
    int annotationFilter() const override { return kActiveAnnotations; }
    void openAnnotationDetail(const QPoint&, const Kesv::ArtworkBase*, Kesv::Annotation*, int) override {}
    bool isProjectOpen() const override { return false; }
    void openProjectNoWait(Kesv::ImageContainerBase*) override {}
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const override { return nullptr; }
    // IHostDocks
    bool isGradMapBarVisible() const override { return false; }
    void showGradMapListDock(bool) override {}
    void togglePaletteGenerator() override {}
    void storeTransformChoice(TransformChoice, int) override {}

    // The annotation bar's first choice: the annotations still active.
    static constexpr int kActiveAnnotations = 3;

private:
    // Held in memory: a test's settings are never written to a file.
    SettingsStore store_;
};
