/*
 * Lets a test play the window around a canvas: calls the canvas makes on its host land in public
 * counters and vectors, and its questions are answered from public fields the test sets. Virtual
 * calls are overridden, while the roles held as callables are reassigned in the constructor, after
 * the null host has filled them. A few fields are references into the base's surroundings and
 * settings store, so writing them changes the base's own state. Recorded pointers are neither
 * owned nor cleared here, so the test keeps the objects alive for as long as it uses them.
 */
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
    // Runs after the null host's constructor, so these assignments replace its defaults;
    // connectBrushChanges and connectToolChanges are not assigned and keep doing nothing. The
    // lambdas capture this and read the fields when called, so a test may change an answer at any
    // time, but the host must outlive whatever still calls them.
    FakeCanvasHost()
    {
        TCanvasSurroundings& around = surroundings();
        around.tabletEventsDriveStrokes = [this] { return tabletStrokes; };
        // One flag answers for every canvas; the argument is ignored.
        around.materialPasteOwns = [this](const WidgetChild*) { return materialPaste; };
        // A paste is always accepted, and materialPaste stays as the test set it: starting a paste
        // does not make materialPasteOwns answer true.
        around.startMaterialPaste = [this](WidgetChild*, const QString& path, double x, double y, bool tile) {
            materialPastes.push_back({path, x, y, tile});
            return true;
        };
        saveCanvas = [this](WidgetChild* canvas) {
            // Counted before the saver runs, so a refused save counts too, and a saver that reads
            // the counter already sees its own call.
            ++saves;
            return saver ? saver(canvas) : saveResult;
        };
        selectPathTool = [this] { ++pathToolSelections; };
        setAutoSavePaused = [this](bool paused) { autoSavePauses.push_back(paused); };
        finishAnnotationMode = [this] { ++annotationModeEnds; };
        isAnnotationAddChecked = [this] { return annotationAdd; };
        currentBrushIndex = [this] { return brushIndex; };
        gradMapList = [this] { return presetList; };
        hideProjectWindow = [this] { ++projectWindowHides; };
    }
    void refreshEditorState(tolv::RefreshFlags flags) override { refreshes.push_back(flags.bits()); }
    // A canvas's document changes, or another notice of refresh flags (the brush list's), are recorded with the
    // editor-state refreshes, as the window follows them all.
    void follow(WidgetChild& canvas) { follow(canvas, &WidgetChild::documentChangedBy); }
    // Sender is deduced from both arguments and the two must agree, so the notice has to be
    // declared in the sender's own class; one inherited from a base does not compile unless the
    // sender is passed as that base.
    template <class Sender>
    void follow(Sender& sender, void (Sender::*notice)(tolv::RefreshFlags))
    {
        // The sender is also the context object, so the connection ends with it. Nothing ends it
        // when the host goes, so the host must still exist whenever the sender emits.
        QObject::connect(&sender, notice, &sender,
                         [this](tolv::RefreshFlags flags) { refreshes.push_back(flags.bits()); });
    }
    void updateStatusBar() override { ++statusUpdates; }
    void penEraserSwitch(bool eraser) override { eraserSwitches.push_back(eraser); }
    // Keeps only the latest text of a line; earlier texts are overwritten.
    void setDebugStatus(int line, const QString& text) override { debug[line] = text; }
    WidgetChild* currentChild() const override { return current; }
    QList<WidgetChild*> openChildren() const override
    {
        // Works on a copy, so behind itself never gains the current canvas. With behind {a, b} and
        // current c the answer is {a, b, c}; with current a it stays {a, b}, without a duplicate.
        QList<WidgetChild*> all = behind;
        if (current && !all.contains(current))
            all.append(current);
        return all;
    }
    void refreshBrushScriptEditor() override { ++scriptEditorRefreshes; }
    bool openDocumentPath(const QString& path, bool, bool) override
    {
        // Recorded before the opener decides, so a path that fails to open is listed as well.
        opened.push_back(path);
        return opener ? opener(path) : true;
    }
    void onFileOpen() override { ++fileOpens; }
    void addRecentFile(const QString& path) override { recent.push_back(path); }
    void onCanvasSaved(WidgetChild*) override { ++savedNotices; }
    void storeTransformChoice(TransformChoice which, int value) override
    {
        transformChoices.emplace_back(which, value);
    }
    bool isGradMapBarVisible() const override { return gradMapBar; }
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const override { return uploader; }
    int annotationFilter() const override { return filter; }
    void addCanvas(WidgetChild* canvas, const QString& path) override { added.emplace_back(canvas, path); }
    void openAnnotationDetail(const QPoint&, const Kesv::ArtworkBase*, Kesv::Annotation* annotation,
                              int version) override
    {
        detailsOpened.emplace_back(annotation, version);
    }
    void updateLayerListKeyState(WidgetChild*) override { ++layerKeyUpdates; }
    void syncNavigator() override { ++navigatorSyncs; }
    void editLayerText(int layerIndex, int objectIndex) override { textEdits.emplace_back(layerIndex, objectIndex); }
    // A folder inside the test's private data location unless a test names one.
    QString dataFolder() const override
    {
        // The default ends in a slash; a path set by a test is returned as it stands, with none
        // added.
        return dataPath.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/host/")
            : dataPath;
    }
    void setTimelapseEnabled(bool enabled) override { timelapseChoices.push_back(enabled); }
    int currentToolIndex() const override { return toolIndex; }
    tolv::TBrushInfo* currentBrush() const override { return brush; }
    void showGradMapListDock(bool visible) override { gradMapListShown.push_back(visible); }
    void togglePaletteGenerator() override { ++paletteGeneratorToggles; }
    bool isProjectOpen() const override { return projectOpen; }
    // Records the project's type and id; the window then holds it.
    void openProjectNoWait(Kesv::ImageContainerBase* project) override
    {
        // Type and id are copied out, so an entry stays readable after the project is gone. The
        // project must not be null.
        openedProjects.emplace_back(project->type(), project->id());
        projectOpen = true;
    }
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
    // One entry for each notice in order of arrival, whether it came through refreshEditorState or
    // a followed sender; which of the two is not kept.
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
    // The settings the canvas reads and writes: the host's store, held in memory.
    QHash<QString, QVariant>& settings = settingsStore().memory();
    QHash<int, QString> debug;
    // Another name for the sample in the surroundings, not a copy. Binding it here works because
    // the base is fully built before these fields are initialised.
    TTabletSample& sample = surroundings().tabletSample;
    bool tabletStrokes = true;
    TCanvasGestureState& gesture = surroundings().gesture;
    WidgetChild* current = nullptr;
    // The open canvases in their order; the current one, when it is not among them, comes last.
    QList<WidgetChild*> behind;
    // Decides whether a path opens; without one every path opens, where the null host refuses.
    std::function<bool(const QString&)> opener;
    int statusUpdates = 0;
    int scriptEditorRefreshes = 0;
    int layerKeyUpdates = 0;
    int navigatorSyncs = 0;
    std::vector<std::pair<int, int>> textEdits;
    int saves = 0;
    int fileOpens = 0;
    // A save fails unless the test sets this or a saver.
    bool saveResult = false;
    // Saves in place of the fixed result when set.
    std::function<bool(WidgetChild*)> saver;
    bool materialPaste = false;
    bool gradMapBar = false;
    bool annotationAdd = false;
    QString dataPath;
    std::vector<bool> timelapseChoices;
    // A reference to the pointer itself: assigning here replaces the bar in the surroundings, and
    // the same goes for area below.
    ToolBarKeyboardlessSupport*& keyboardBar = surroundings().keyboardlessBar;
    WidgetCentral*& area = surroundings().documentArea;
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
