#pragma once

#include <QHash>
#include <QStandardPaths>

#include <functional>
#include <utility>
#include <vector>

#include "tests/ui/canvas/null_canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image_container.h"

// A host that records what the canvas asks of it; what it does not record it answers as the null host.
class FakeCanvasHost : public NullCanvasHost {
public:
    void refreshEditorState(tolv::RefreshFlags flags) override { refreshes.push_back(flags.bits()); }
    // A canvas's document changes, or another notice of refresh flags (the brush list's), are recorded with the
    // editor-state refreshes, as the window follows them all.
    void follow(WidgetChild& canvas) { follow(canvas, &WidgetChild::documentChangedBy); }
    template <class Sender>
    void follow(Sender& sender, void (Sender::*notice)(tolv::RefreshFlags))
    {
        QObject::connect(&sender, notice, &sender,
                         [this](tolv::RefreshFlags flags) { refreshes.push_back(flags.bits()); });
    }
    void updateStatusBar() override { ++statusUpdates; }
    void penEraserSwitch(bool eraser) override { eraserSwitches.push_back(eraser); }
    QVariant setting(const QString& key, const QVariant& fallback) const override
    {
        return settings.value(key, fallback);
    }
    bool saveCanvas(WidgetChild* canvas) override
    {
        ++saves;
        return saver ? saver(canvas) : saveResult;
    }
    void setDebugStatus(int line, const QString& text) override { debug[line] = text; }
    TTabletSample& lastTabletSample() override { return sample; }
    bool tabletEventsDriveStrokes() const override { return tabletStrokes; }
    TCanvasGestureState& gestureState() override { return gesture; }
    WidgetChild* currentChild() const override { return current; }
    void refreshBrushScriptEditor() override { ++scriptEditorRefreshes; }
    bool openDocumentPath(const QString& path, bool, bool) override
    {
        opened.push_back(path);
        return opener ? opener(path) : true;
    }
    void onFileOpen() override { ++fileOpens; }
    void setSetting(const QString& key, const QVariant& value) override { settings.insert(key, value); }
    void addRecentFile(const QString& path) override { recent.push_back(path); }
    void onCanvasSaved(WidgetChild*) override { ++savedNotices; }
    void storeTransformChoice(TransformChoice which, int value) override
    {
        transformChoices.emplace_back(which, value);
    }
    bool materialPasteOwns(const WidgetChild*) const override { return materialPaste; }
    bool isGradMapBarVisible() const override { return gradMapBar; }
    bool startMaterialPaste(WidgetChild*, const QString& path, double x, double y, bool tile) override
    {
        materialPastes.push_back({path, x, y, tile});
        return true;
    }
    void selectPathTool() override { ++pathToolSelections; }
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const override { return uploader; }
    void setAutoSavePaused(bool paused) override { autoSavePauses.push_back(paused); }
    int annotationFilter() const override { return filter; }
    void addCanvas(WidgetChild* canvas, const QString& path) override { added.emplace_back(canvas, path); }
    void finishAnnotationMode() override { ++annotationModeEnds; }
    void openAnnotationDetail(const QPoint&, const Kesv::ArtworkBase*, Kesv::Annotation* annotation,
                              int version) override
    {
        detailsOpened.emplace_back(annotation, version);
    }
    bool isAnnotationAddChecked() const override { return annotationAdd; }
    void updateLayerListKeyState(WidgetChild*) override { ++layerKeyUpdates; }
    void syncNavigator() override { ++navigatorSyncs; }
    void editLayerText(int layerIndex, int objectIndex) override { textEdits.emplace_back(layerIndex, objectIndex); }
    // A folder inside the test's private data location unless a test names one.
    QString dataFolder() const override
    {
        return dataPath.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/host/")
            : dataPath;
    }
    void setTimelapseEnabled(bool enabled) override { timelapseChoices.push_back(enabled); }
    ToolBarKeyboardlessSupport* keyboardlessSupport() const override { return keyboardBar; }
    WidgetCentral* documentArea() const override { return area; }
    int currentToolIndex() const override { return toolIndex; }
    tolv::TBrushInfo* currentBrush() const override { return brush; }
    int currentBrushIndex() const override { return brushIndex; }
    void showGradMapListDock(bool visible) override { gradMapListShown.push_back(visible); }
    WidgetGradMapList* gradMapList() const override { return presetList; }
    void togglePaletteGenerator() override { ++paletteGeneratorToggles; }
    bool isProjectOpen() const override { return projectOpen; }
    // Records the project's type and id; the window then holds it.
    void openProjectNoWait(Kesv::ImageContainerBase* project) override
    {
        openedProjects.emplace_back(project->type(), project->id());
        projectOpen = true;
    }
    void hideProjectWindow() override { ++projectWindowHides; }
    void markDropTargets(QDropEvent*) override { ++dropMarks; }
    void clearDropTargets() override { ++dropClears; }
    void saveBrushes() override { ++brushSaves; }
    void savePalettes() override { ++paletteSaves; }
    void refreshAfterColorChange() override { ++colorChangeRefreshes; }
    void updateGradPreview(int index) override { gradPreviews.push_back(index); }
    bool flushSettings() override
    {
        ++settingsFlushes;
        return true;
    }

    struct TMaterialPaste {
        QString path;
        double x;
        double y;
        bool tile;
    };
    std::vector<TMaterialPaste> materialPastes;
    int pathToolSelections = 0;
    DialogVersionCreateBackgroundManager* uploader = nullptr;
    std::vector<bool> autoSavePauses;
    int filter = 3;
    std::vector<std::pair<WidgetChild*, QString>> added;
    int annotationModeEnds = 0;
    std::vector<std::pair<Kesv::Annotation*, int>> detailsOpened;
    std::vector<uint32_t> refreshes;
    std::vector<std::pair<TransformChoice, int>> transformChoices;
    int brushSaves = 0;
    int paletteSaves = 0;
    int colorChangeRefreshes = 0;
    std::vector<int> gradPreviews;
    int settingsFlushes = 0;
    std::vector<bool> eraserSwitches;
    std::vector<QString> opened;
    std::vector<QString> recent;
    int savedNotices = 0;
    QHash<QString, QVariant> settings;
    QHash<int, QString> debug;
    TTabletSample sample;
    bool tabletStrokes = true;
    TCanvasGestureState gesture;
    WidgetChild* current = nullptr;
    std::function<bool(const QString&)> opener;
    int statusUpdates = 0;
    int scriptEditorRefreshes = 0;
    int layerKeyUpdates = 0;
    int navigatorSyncs = 0;
    std::vector<std::pair<int, int>> textEdits;
    int saves = 0;
    int fileOpens = 0;
    bool saveResult = false;
    // Saves in place of the fixed result when set.
    std::function<bool(WidgetChild*)> saver;
    bool materialPaste = false;
    bool gradMapBar = false;
    bool annotationAdd = false;
    QString dataPath;
    std::vector<bool> timelapseChoices;
    ToolBarKeyboardlessSupport* keyboardBar = nullptr;
    WidgetCentral* area = nullptr;
    int toolIndex = 0;
    tolv::TBrushInfo* brush = nullptr;
    int brushIndex = -1;
    std::vector<bool> gradMapListShown;
    WidgetGradMapList* presetList = nullptr;
    int paletteGeneratorToggles = 0;
    bool projectOpen = false;
    std::vector<std::pair<int, qint64>> openedProjects;
    int projectWindowHides = 0;
    int dropMarks = 0;
    int dropClears = 0;
};
