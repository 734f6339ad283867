#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "app/settings/data_folder.h"
#include "app/settings/options.h"
#include "engine/page/refresh_flag.h"
#include "ui/commands/action_id.h"
#include "ui/home/dialog_network.h"
#include "ui/shell/window_hooks.h"

class DialogVersionCreateBackgroundManager;
class ICanvasHost;
class MainWindowUi;
class QAction;
class QMdiSubWindow;
class QMenu;
class QSettings;
class ToolBarKeyboardlessSupport;
class WidgetCentral;
class WidgetChild;
struct WindowGroups;

namespace Kesv {
class Annotation;
class ArtworkBase;
class ImageContainerBase;
} // namespace Kesv

// The application's one window: the form of actions and menus, the document area with its
// canvases, the settings file, and the ticks that keep the status bar in step.
// The menus' commands live in command groups (ui/commandgroups); the slots the window keeps for them
// forward there, and the groups' headers say what each does.
class MainWindow : public QMainWindow {
    Q_OBJECT
    // Read by the file dialogs, which sit below the main window.
    Q_PROPERTY(bool useNativeFileDialog MEMBER useNativeFileDialog)

public:
    // Folder of the per-user data below the generic data location.
    static QString dataFolderUnder(const QString& genericData);

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The document area: its canvases, what they reach the window through, and the views and bars that
    // follow the current one.
    ICanvasHost& canvasHost();
    // The command groups, their hosts and the refresh dispatcher the views follow: where the slots below
    // forward to, and how tests and the tablet reach a group's own state.
    WindowGroups& groups();
    WidgetChild* currentChild() const;
    // Every open canvas, in the order its sub-window was made.
    QList<WidgetChild*> openChildren() const;
    WidgetCentral* canvasArea() const { return central_; }
    bool hasCanvas() const;
    // The desktop session is ending. With leave to ask, the window closes as the user closes it, with
    // the question of every changed document, and false (a cancel) asks the session to carry on;
    // without it nothing closes here and true lets the session end.
    bool closeForSessionEnd(bool mayAsk);
    // Every key counts as let go: the keyboard's and the on-screen keys, and those each canvas saw
    // go down; the keys the keyboard bar latches are held again.
    void releaseHeldKeys();
    // Adds the canvas as a maximised sub-window under the path and lets it paint.
    void addCanvas(WidgetChild* canvas, const QString& path);
    // A new canvas of the start-up size: 1600 x 1200 at the default resolution, one 32-bit layer
    // on opaque white.
    WidgetChild* newDefaultCanvas();
    QMdiSubWindow* findSubWindowByPath(const QString& path) const;
    static QString updateFlagNames(tolv::RefreshFlags flags);
    void updateStatusBar();
    void updateUndoButtons();
    // The Deselect buttons while the current canvas has a selection, the snap-to-grid boxes while the grid shows.
    void updateSelectionActions();
    void refreshAfterColorChange();
    // The brush-script editor's Import current brush follows the active brush's kind.
    void refreshBrushScriptEditor();
    void penEraserSwitch(bool eraser);
    bool hasFloatingBar() const;
    bool isGradMapBarVisible() const;
    void commitCurrentCanvasEdit();
    void cancelMaterialPaste();
    void editMaterialFromCanvas();
    // The free (mode 0) or mesh (1) transform of the current canvas's active layer: started, or
    // finished when one already floats. False without a canvas or when the layer cannot be
    // transformed.
    bool beginTransformCommand(int mode);
    bool startTransform(int mode);
    // Applies a changed floating transform (true) or drops an unchanged one.
    bool finishTransform();
    // Timelapse recording of the current canvas, the Timelapse action's check mark and the choice
    // kept for the next canvas; nothing without a canvas.
    void setTimelapseEnabled(bool enabled);
    void markDropTargets(QDropEvent* event);
    void clearDropTargets();

    // The command slots' guard: a command from an action runs only when its own form action is enabled
    // after the pre-step (the menu's state handler); from anything else it always runs.
    bool isCommandAllowed(ActionId action, void (MainWindow::*preStep)());
    // The sender of the slot running now, which the command hosts' guard asks in the same way.
    QObject* commandSender() const { return sender(); }
    // Every form action's enabled state and check mark from every menu's rules, as a key going down or
    // the current canvas changing leaves them: a shortcut, which Qt passes over while its action is off,
    // then acts on the current document.
    void refreshActionStates();
    // Runs the command of a form action as a call from code, not through the action, whose enabled state
    // follows the document only as a menu opens, a key goes down or the current canvas changes, not
    // each edit: the command guards itself (a canvas, room for a layer, a finished edit). The docks'
    // buttons run their commands this way. Nothing for an action without a command.
    void runFormCommand(ActionId action);
    bool isMenuForbidden() const;
    bool filterTargetCanvas(WidgetChild*& canvas);
    void endFilterPreview(WidgetChild* canvas);
    // What tests put in place of the window's effects outside itself: the ticks' clock, the file opener,
    // the command dialogs, the file browser, the log of command slots.
    TWindowHooks& hooks() { return hooks_; }
    // The on-screen key bar for pens without a keyboard, which the canvases read its held keys from.
    ToolBarKeyboardlessSupport* keyboardlessSupportBar() const { return keyboardSupportBar; }

    // Start-up, hand-offs, the window's state and its files.
    MainWindowUi* ui = nullptr;
    // The program's own title; the window shows it with the current canvas's name after it.
    void setProductTitle(const QString& title);
    // The command line's files, which the start-up tick opens.
    void setFileArguments(const QStringList& paths);
    // Files handed over by a second start or the desktop: opened at once once the start-up tick has
    // run, queued until then.
    void receivePaths(const QStringList& paths);
    // The start-up tick: accepts hand-offs, opens the command line's files (or a new canvas), then
    // what arrived before.
    void startupTick();
    bool acceptsHandoffs() const;
    bool previousRunUnclean() const;
    // The shutdown work of the close sequence has run: later close events change nothing.
    bool closeDone = false;
    // Between a press and a release of Alt that reached the window.
    bool altHeld = false;
    // The menu mode that offers the 1-bit and 8-bit layer commands.
    bool professionalMode = true;
    void setProfessionalMode(bool on);
    bool isProfessionalMode() const { return professionalMode; }
    QSettings& settings() const { return *settings_; }
    // Language.ini from construction to the close sequence.
    std::unique_ptr<QSettings> languageSettings;
    QString languageName;
    QString dataFolder() const { return folderPaths.dataFolder; }
    // Alt released as a menu closes, so that a menu opened with Alt does not leave it held.
    void onMenuHide();
    // Queue a key press or release for the receiver as the keyboard would, the marker as its text.
    static void postKeyPress(QObject* receiver, int qtKey, int nativeKey, const QString& marker);
    static void postKeyRelease(QObject* receiver, int qtKey, int nativeKey, const QString& marker);

    // The File menu.
    void onFileMenu();
    void onFileNew();
    void onFileOpen();
    bool openDocumentPath(const QString& path, bool addToRecent, bool quiet);
    void onFileOpenAsLayer();
    void onFileNewClip();
    void onFileSave();
    void onFileSaveAs();
    void onFileExport();
    void onFileExportCMYK();
    void onFileRasterize();
    void onFileClose();
    void onFileShortcut();
    void onFileEnv();
    void onFileEnvBrush();
    void onFilePrint();
    void onFileExportToAnimationFile();
    void onFileSerial();
    void onFileSaveAsCloud();
    void onFileOpenCloud();
    void onFileNewProject();
    void onFileNewProjectFromLocalImage();
    void onFileCloseProject();
    QStringList recentFiles;
    void addRecentFile(const QString& path);
    // Opens the recent file of the index (0 newest); the entries' commands follow, newest first.
    void onFileRecent(int index);
    void onFileMRU0();
    void onFileMRU1();
    void onFileMRU2();
    void onFileMRU3();
    void onFileMRU4();
    void onFileMRU5();
    void onFileMRU6();
    void onFileMRU7();

    // The Edit menu.
    void onEditMenu();
    void onEditTrimming();
    void onEditResolution();
    void onActBrushWidenTriggered();
    void onActBrushShrinkTriggered();

    // The Layer menu and the current material's commands.
    void onLayerMenu();
    void onLayerAddHalftone();
    void onLayerRotateDegree();
    void onLayerRotateV();
    void onLayerRotateH();
    void onLayerMergeAll();
    void onLayerMaterialProperty();
    void onLayerMaterial100Per();
    void onLayerMaterial0Degree();
    void onLayerMaterialDivide();
    void onLayerMaterialAddKoma();

    // The Select menu.
    void onSelectExpand();
    void onSelectContract();
    void onSelectBorder();
    void onSelectTransform();
    void onSelectMesh();

    // The Snap menu; snapButtonUpdated tells the settings action's new state.
    void onSnapSave();
    void updateSnapButton();

    // The View and Colour menus.
    void onViewCMSSettings();
    void onViewComicSettings();
    void onViewGridSettings();
    void onViewTrans();
    void onViewBG();
    void onViewOnionPlay();
    void setTransparentColor(bool on);
    void onColorSwap();

    // The Filter menu; the gradation-map bar on the current canvas is the window's own.
    void onFilterMenu();
    void onFilterGradMap();
    void showGradMapListDock(bool visible);

    // The Tool menu, the tool bar and the option bars.
    void onToolMenu();
    void setTool(int index);
    int currentToolIndex() const;
    QAction* toolActionOf(int toolIndex) const;
    void setBrushTool();
    void setDotTool();
    void setEraserTool();
    void setMoveTool();
    void setBucketTool();
    void setGradTool();
    void setFillTool();
    void setSelectTool();
    void setLassoTool();
    void setWandTool();
    void setSelectPenTool();
    void setSelectEraseTool();
    void setTextTool();
    void setPathTool();
    void setDivTool();
    void setSpoitTool();
    void setHandTool();
    void setShapeBrushTool();
    void setLassoEraserTool();
    void onBarFillAlphaChange(int value);
    void onBarBucketToleranceChange(int value);
    void onBarWandToleranceChange(int value);
    // Copies the option bars' values into the engine's paint state; the 200 ms tick runs it.
    void applyToolOptions();
    void updateBrushPreview();
    void updateGradPreview(int);
    void onBucketLeakChanged(bool on);
    void onWandLeakChanged(bool on);

    // The Window menu and the docks.
    void onWindowMenu();
    void onWindowReference();
    void showMaterialDock(bool visible);
    void togglePaletteGenerator();

    // The Help menu, its language menu and the panels' files.
    void onHelpMenu();
    void onHelpAbout();
    void onHelpLanguageChanged();
    void onLanguageChange(const QString& name);
    void onHelpConfig();
    void onHelpRestoreBrushEL();
    void onHelpBS();
    void onActDialogDisplaySettingsTriggered();
    void onActOpenContactPageTriggered();
    void onActOpenFAQPageTriggered();
    void onActOpenHowtoPageTriggered();
    void onActOpenSupportSiteTriggered();
    void onActOpenTutorialPageTriggered();
    void saveBrushes();
    void saveBrushGroups();
    void savePalettes();

    // The Timelapse menu.
    void onTimelapseMenu();
    void onTimelapseEnabled();
    void onTimelapseList();
    void onTimelapseMovies();

    // The menus' texts and the shortcut registry.
    void applyMenuTexts();
    void registerAction(QAction* action, const QString& itemText, const QString& sectionText, const QString& keyName);
    void setMenuTitle(QMenu* menu, const QString& text);
    void describeShortcuts();
    void clearActionShortcuts();
    void applyMenuRolesAndShortcuts();
    void applyShortcuts();
    void blockDeleteShortcut(bool block);
    void blockUndoRedoSignals(bool block);

    // The sign-in, the home dialog, the app links and the cloud, undo and annotation bars.
    void onNetworkLoggedIn();
    void onNetworkLoggedOut();
    void onNetworkOffline();
    void onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status);
    void onNetworkClicked();
    void recoverAutoSave(bool loggedIn);
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const;

    // The cloud comic-project window.
    bool isProjectOpen() const;
    void openProjectNoWait(Kesv::ImageContainerBase* project);
    void onShowProjectDialog();
    void onProjectClicked(bool);

    // The cloud documents: the canvases linked to cloud artworks and their versions.
    bool closeProjectAndCloudCanvases();
    void onArtworkDetailClicked();
    void onVersionsClicked();
    void onPublishClicked();

    // Settings with the cloud.
    void onHelpRestoreBrush();
    void onHelpRestorePalette();
    void onHelpRestoreMaterial();
    void onHelpSyncDownloadAll();
    void onHelpSyncDownloadBrush();
    void onHelpSyncDownloadPalette();
    void onHelpSyncDownloadMaterial();
    void onHelpSyncUploadAll();
    void onHelpSyncUploadBrush(bool noQuestion = false);
    void onHelpSyncUploadPalette(bool noQuestion = false);
    void onHelpSyncUploadMaterial(bool noQuestion = false);
    void restoreBrush(const QString& folder, bool silent = false);
    void restorePalette(const QString& folder, bool silent = false);
    int restoreMaterial(const QString& folder, bool silent = false, int option = 100);
    int restoreMaterialOrlet(const QString& folder, bool silent = false, int option = 100);
    void TerminateDialogSyncBrushUp();

    // Annotation mode.
    bool StartAnnotationMode();
    void onAnnotationMode();
    void OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                              int version = -1);
    void CloseAnnotationDetail();
    void FinishAnnotationMode();
    bool isAddingAnnotation() const;

signals:
    void snapButtonUpdated(bool enabled);
    // A tool command has run; previous is the tool index before it.
    void afterToolSelected(int previous);

protected:
    // Activation changes forget the on-screen held keys; key presses and releases that are not
    // repeats are logged and bring every menu's enabling up to date before they reach the canvas.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Shift+Tab goes back to the field before the focused one in the tab order. Qt's own backward step
    // stops at the canvas's sub-window wherever it meets it further on in the chain, so from a bar or
    // panel field it landed on the canvas.
    bool focusNextPrevChild(bool next) override;

private:
    TWindowHooks hooks_;
    void connectActions();
    // The form actions' commands, as their actions' connections run them.
    std::map<ActionId, std::function<void()>> formCommands_;
    // Hands the session manager's question at the end of the desktop session to closeForSessionEnd.
    void watchSessionEnd();
    // Closes the document windows front first, each brought to the front for its question; false at
    // the first one that stays open.
    bool closeCanvasesUntilCancelled();

    // Construction and the close sequence.
    // The data folder and its sub-folders, the unclean-exit test and the "_Abort.dat" marker.
    void settingsPaths();

    TDataFolderPaths folderPaths;
    std::unique_ptr<QSettings> settings_;
    // The platform's file dialogs in place of Qt's own. Off: Qt's dialog behaves alike on every desktop
    // and never waits on a portal.
    bool useNativeFileDialog = false;
    WidgetCentral* central_ = nullptr;
    ToolBarKeyboardlessSupport* keyboardSupportBar = nullptr;

    // The command groups and what they reach the window through; last, so that they are
    // destroyed first.
    std::unique_ptr<WindowGroups> groups_;
};
