#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "ui/canvas/canvas_host.h"

class MainWindowUi;
class QLabel;
class QMdiSubWindow;
class QSettings;
class QTimer;
class WidgetCentral;
class WidgetChild;

// The application's one window: the form of actions and menus, the document area with its
// canvases, the settings file, and the ticks that keep the status bar in step.
class MainWindow : public QMainWindow, public ICanvasHost {
    Q_OBJECT

public:
    // Folder of the per-user data below the generic data location.
    static QString dataFolderUnder(const QString& genericData);

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ICanvasHost
    void refreshViews(uint32_t flags) override;
    void updateStatusBar() override;
    void penEraserSwitch(bool eraser) override;
    QVariant setting(const QString& key, const QVariant& fallback) const override;
    bool saveCanvas(WidgetChild* canvas) override;
    void setDebugStatus(int line, const QString& text) override;
    TTabletSample& lastTabletSample() override { return tabletSample_; }
    TCanvasGestureState& gestureState() override { return gestureState_; }
    WidgetChild* currentChild() const override;
    bool openDocumentPath(const QString& path, bool addToRecent, bool quiet) override;
    void onFileOpen() override;
    void setSetting(const QString& key, const QVariant& value) override;
    void addRecentFile(const QString& path) override;
    void onCanvasSaved(WidgetChild* canvas) override;

    // Adds the canvas as a maximised sub-window under the path and lets it paint.
    void addCanvas(WidgetChild* canvas, const QString& path);
    // A new canvas of the start-up size: 1600 x 1200 at the default resolution, one 32-bit layer
    // on opaque white.
    WidgetChild* newDefaultCanvas();

    // Files handed over by a second start or the desktop: opened at once once the start-up tick has
    // run, queued until then.
    void receivePaths(const QStringList& paths);
    // The start-up tick: accepts hand-offs, opens the command line's files (or a new canvas), then
    // what arrived before.
    void startupTick();

    void onFileNew();
    void onFileSave();
    void onFileSaveAs();
    void onFileClose();
    void onEditUndo();
    void onEditRedo();
    void onEditMenu();
    void onViewZoomIn();
    void onViewZoomOut();
    void onViewZoomAdjust();

    QString dataFolder() const { return dataFolder_; }
    // The language menu's actions: "Auto", then one per language table row.
    const std::vector<QAction*>& languageActions() const { return languageActions_; }
    QSettings& settings() const { return *settings_; }

    MainWindowUi* ui = nullptr;
    WidgetCentral* central = nullptr;
    QStringList recentFiles;
    QStringList fileArguments;
    bool acceptsHandoffs = false;
    bool firstShowPending = true;
    bool switchingTool = false;
    bool previousRunUnclean = false;
    QString languageName;
    int32_t transformFilter = 2;
    int32_t meshFilter = 2;
    int32_t transformAnchor = 0;
    QString statusText;
    bool statusPending = false;
    QString debugStatus[3];
    // Opens a file as a canvas; tests replace it. Returns false, having said why, on failure.
    std::function<bool(const QString& path, bool addToRecent, bool quiet)> documentOpener;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void connectCommands();
    // The data folder and its sub-folders, the unclean-exit test and the "_Abort.dat" marker.
    void settingsPaths();
    void buildLanguageMenu();
    void readSettings();
    void onSubWindowActivated(QMdiSubWindow* window);
    void statusTick();
    bool openImageFile(const QString& path, bool addToRecent, bool quiet);
    void showOpenFailure(const QString& text);
    void writeSettings();

    QString dataFolder_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<QLockFile> runLock_;
    QTimer* statusTimer_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QStringList pendingPaths_;
    TTabletSample tabletSample_;
    TCanvasGestureState gestureState_;
    WidgetChild* lastCurrent_ = nullptr;
    std::vector<QAction*> languageActions_;
};
