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
    WidgetCentral* documentArea() const override { return nullptr; }
    void commitCurrentCanvasEdit() override {}
    void editLayerText(int, int) override {}
    void editMaterialFromCanvas() override {}
    // IHostSettings
    QVariant setting(const QString&, const QVariant& fallback) const override { return fallback; }
    void setSetting(const QString&, const QVariant&) override {}
    bool flushSettings() override { return true; }
    QString dataFolder() const override { return {}; }
    const tolv::TColorProfileList* colorProfiles() const override { return nullptr; }
    void saveBrushes() override {}
    void savePalettes() override {}
    // IHostFiles
    bool saveCanvas(WidgetChild*) override { return false; }
    bool openDocumentPath(const QString&, bool, bool) override { return false; }
    void onFileOpen() override {}
    void addRecentFile(const QString&) override {}
    void onCanvasSaved(WidgetChild*) override {}
    void addCanvas(WidgetChild*, const QString&) override {}
    void setAutoSavePaused(bool) override {}
    void setTimelapseEnabled(bool) override {}
    // IHostInput
    void penEraserSwitch(bool) override {}
    TTabletSample& lastTabletSample() override { return sample_; }
    bool tabletEventsDriveStrokes() const override { return true; }
    TCanvasGestureState& gestureState() override { return gesture_; }
    bool materialPasteOwns(const WidgetChild*) const override { return false; }
    WidgetMaterialPaste* materialPasteBar() const override { return nullptr; }
    bool startMaterialPaste(WidgetChild*, const QString&, double, double, bool) override { return false; }
    ToolBarKeyboardlessSupport* keyboardlessSupport() const override { return nullptr; }
    void markDropTargets(QDropEvent*) override {}
    void clearDropTargets() override {}
    // IHostTools
    int currentToolIndex() const override { return 0; }
    tolv::TBrushInfo* currentBrush() const override { return nullptr; }
    int currentBrushIndex() const override { return -1; }
    void connectBrushChanges(QObject*, std::function<void()>) override {}
    void connectToolChanges(QObject*, std::function<void(int)>, std::function<void()>) override {}
    void selectPathTool() override {}
    // IHostReview
    int annotationFilter() const override { return kActiveAnnotations; }
    void finishAnnotationMode() override {}
    void openAnnotationDetail(const QPoint&, const Kesv::ArtworkBase*, Kesv::Annotation*, int) override {}
    bool isAnnotationAddChecked() const override { return false; }
    bool isProjectOpen() const override { return false; }
    void openProjectNoWait(Kesv::ImageContainerBase*) override {}
    void hideProjectWindow() override {}
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const override { return nullptr; }
    // IHostDocks
    bool isGradMapBarVisible() const override { return false; }
    void showGradMapListDock(bool) override {}
    WidgetGradMapList* gradMapList() const override { return nullptr; }
    void togglePaletteGenerator() override {}
    void storeTransformChoice(TransformChoice, int) override {}

    // The annotation bar's first choice: the annotations still active.
    static constexpr int kActiveAnnotations = 3;

private:
    TTabletSample sample_;
    TCanvasGestureState gesture_;
};
