#pragma once

#include <QList>
#include <QLockFile>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "app/settings/data_folder.h"
#include "app/settings/options.h"
#include "engine/colour/color_management.h"
#include "ui/commandgroups/annotation_commands.h"
#include "ui/commandgroups/app_link_commands.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/cloud_project_commands.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/colour_commands.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/document_opening.h"
#include "ui/commandgroups/edit_commands.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/commandgroups/filter_commands.h"
#include "ui/commandgroups/help_commands.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/material_commands.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/panel_files.h"
#include "ui/commandgroups/select_commands.h"
#include "ui/commandgroups/settings_sync_commands.h"
#include "ui/commandgroups/shortcut_commands.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/commandgroups/window_bars.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/commandgroups/window_options.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/commands/action_id.h"
#include "ui/commands/command_window.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/home/dialog_network.h"
#include "ui/shell/command_runner.h"
#include "ui/shell/window_canvas_host.h"
#include "ui/shell/window_cloud_host.h"
#include "ui/shell/window_frame_host.h"
#include "ui/shell/window_hooks.h"

class DialogProject;
class DialogVersionCreateBackgroundManager;
class KesvCustomUrlSchemeDispathcer;
class MainWindowUi;
class QAction;
class QDialog;
class QMenu;
class QMdiSubWindow;
class QSettings;
class ToolBarKeyboardlessSupport;
class WidgetCentral;
class WidgetChild;
class WidgetDnDInfoOverlay;

namespace Kesv {
class Annotation;
class ArtworkBase;
class ImageContainerBase;
} // namespace Kesv

class MainWindow;

// A command of the main window and the name the command log knows it by.
struct TMainWindowSlot {
    const char* name;
    void (MainWindow::*slot)();
};

// The application's one window: the form of actions and menus, the document area with its
// canvases, the settings file, and the ticks that keep the status bar in step.
// The menus' commands live in command groups (ui/commandgroups); the slots the window keeps for them
// forward there, and the groups' headers say what each does.
class MainWindow : public QMainWindow, public ICommandWindow {
    Q_OBJECT
    // Read by the file dialogs, which sit below the main window.
    Q_PROPERTY(bool useNativeFileDialog MEMBER useNativeFileDialog)

public:
    // Folder of the per-user data below the generic data location.
    static QString dataFolderUnder(const QString& genericData);

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the canvases, panels and dialogs reach the window through.
    ICanvasHost& canvasHost() override { return canvasHost_; }
    void refreshViews(tolv::RefreshFlags flags) override;
    void updateStatusBar() override;
    void penEraserSwitch(bool eraser) { canvasHost_.penEraserSwitch(eraser); }
    WidgetChild* currentChild() const override;
    WidgetCentral* canvasArea() const override { return central_; }
    // ICommandWindow
    ICommandSnap& snapSteps() override { return snap_; }
    // The brush-script editor's Import current brush follows the active brush's kind.
    void refreshBrushScriptEditor();
    void updateUndoButtons() override;
    bool hasFloatingBar() const override;
    void commitCurrentCanvasEdit() override;
    void cancelMaterialPaste() override;
    // The dispatcher behind refreshViews; tests give it their clock and step log.
    RefreshDispatcher& refreshDispatcher() { return refreshDispatcher_; }
    // The guard of the command slots: a command from an action runs only when its own form action is
    // enabled after the pre-step (the menu's state handler); from anything else it always runs.
    bool isCommandAllowed(ActionId action, void (MainWindow::*preStep)());
    bool isMenuForbidden() const;
    bool filterTargetCanvas(WidgetChild*& canvas);
    void endFilterPreview(WidgetChild* canvas);
    // Flag names as the debug log shows them.
    static QString updateFlagNames(tolv::RefreshFlags flags) { return ::updateFlagNames(flags); }
    bool openDocumentPath(const QString& path, bool addToRecent, bool quiet);
    void onFileOpen();
    void onFileOpenAsLayer();
    void onFileNewClip();
    void addRecentFile(const QString& path);
    void editMaterialFromCanvas();

    // Adds the canvas as a maximised sub-window under the path and lets it paint.
    void addCanvas(WidgetChild* canvas, const QString& path);
    // The program's own title; the window shows it with the current canvas's name after it.
    void setProductTitle(const QString& title);
    void refreshWindowTitle();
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
    void onFileExport();
    void onFileExportCMYK();
    void onFileRasterize();
    void onFileClose();
    void onFileShortcut();
    void onFileEnv();
    void onFileEnvBrush();
    void onViewCMSSettings();
    void onLayerRotateDegree();
    void onHelpAbout();
    void onFilePrint();
    void onFileExportToAnimationFile();
    void onFileSerial();
    // The current canvas saved as a new cloud artwork, after the sign-in and its role on a linked artwork.
    void onFileSaveAsCloud();
    // The File menu's cloud artworks and comic projects.
    CloudProjectCommands& cloudProjects() { return cloudProjects_; }
    void onFileOpenCloud();
    void onFileNewProject();
    void onFileNewProjectFromLocalImage();
    // The Edit menu; the window keeps the slots others call, forwarded to the group.
    EditCommands& editCommands() { return edit_; }
    void onEditTrimming();
    void onEditResolution();
    void onEditMenu();
    // Edit > Increase and Decrease Brush Size, and their bracket keys.
    void onActBrushWidenTriggered();
    void onActBrushShrinkTriggered();
    void onFileMenu() override;
    // Opens the recent file of the index (0 newest).
    void onFileRecent(int index);
    // The recent-file entries' commands, newest first.
    void onFileMRU0();
    void onFileMRU1();
    void onFileMRU2();
    void onFileMRU3();
    void onFileMRU4();
    void onFileMRU5();
    void onFileMRU6();
    void onFileMRU7();
    // The Layer menu; the window keeps its state handler, the pre-step of its own layer commands.
    LayerCommands& layerCommands() { return layer_; }
    void onLayerMenu();
    // Alt released as a menu closes, so that a menu opened with Alt does not leave it held.
    void onMenuHide();
    // Queue a key press or release for the receiver as the keyboard would, the marker as its text.
    static void postKeyPress(QObject* receiver, int qtKey, int nativeKey, const QString& marker);
    static void postKeyRelease(QObject* receiver, int qtKey, int nativeKey, const QString& marker);
    // The Snap menu.
    SnapCommands& snapCommands() { return snap_; }
    // Layer > Add / Halftone: an 8-bit layer with the screen chosen in the halftone dialog.
    void onLayerAddHalftone();
    // The View menu.
    ViewCommands& viewCommands() { return view_; }
    void onViewComicSettings();
    void onViewGridSettings();
    void onViewTrans();
    void onViewBG();
    void refreshColorDisplay();
    void onViewOnionPlay();
    // The Tool menu; the window keeps the tool slots and the tool bar.
    ToolCommands& toolCommands() { return tools_; }
    void onToolMenu();
    void setTool(int index);
    int currentToolIndex() const;
    // The canvas window of a path.
    QMdiSubWindow* findSubWindowByPath(const QString& path) const { return opening_.findSubWindowByPath(path); }
    void setTransparentColor(bool on);
    // The tool bar's action of a tool index.
    QAction* toolActionOf(int toolIndex) const { return bars_.toolActionOf(toolIndex); }
    // The option bars built so far and the controls other code reads.
    OptionBars& optionBars() { return optionBars_; }
    // The value labels beside the fill opacity and the bucket and wand tolerances.
    void onBarFillAlphaChange(int value);
    void onBarBucketToleranceChange(int value);
    void onBarWandToleranceChange(int value);
    // Copies the option bars' values into the engine's paint state; the 200 ms tick runs it.
    void applyToolOptions();
    // The Deselect buttons while the current canvas has a selection, the snap-to-grid boxes while the grid shows.
    void updateSelectionActions() override;
    // The gradient bar's type and shape into the paint state.
    void updateGradPreview(int) { bars_.updateGradPreview(); }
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
    // The Select menu.
    SelectCommands& selectCommands() { return select_; }
    // The Layer menu's turns and the current material's commands.
    void onLayerRotateV();
    void onLayerRotateH();
    void onLayerMaterialProperty();
    void onLayerMaterial100Per();
    void onLayerMaterial0Degree();
    void onLayerMaterialDivide();
    void onLayerMaterialAddKoma();
    void onSnapSave();
    // snapButtonUpdated tells the settings action's new state.
    void updateSnapButton() override;
    // The option bars into the paint state, then the brush preview reset.
    void updateBrushPreview();
    // "Close Gaps" of the bucket and wand bars: the gap level is enabled with the box.
    void onBucketLeakChanged(bool on);
    void onWandLeakChanged(bool on);
    void onFilterMenu();
    void onWindowMenu();
    void onHelpMenu();
    void onTimelapseMenu();
    // A language entry: its text becomes the language of the next start.
    void onHelpLanguageChanged();
    // A new language is stored, said to need a restart, and the window closes; the same name does nothing.
    void onLanguageChange(const QString& name);
    // The per-user data folder shown in the file browser (through the folder opener when tests set it).
    void onHelpConfig();
    // After a question, the brush list becomes the built-in brushes.
    void onHelpRestoreBrushEL();
    // Shows the brush-script editor, made on first use as a top-level window that stays on top,
    // or hides it when it is visible.
    void onHelpBS();
    // Help > Window Display Settings: the messages hidden for good, to let them appear again.
    void onActDialogDisplaySettingsTriggered();
    // Pages of the product web site in the browser, in the interface's language where the site has it.
    void onActOpenContactPageTriggered();
    void onActOpenFAQPageTriggered();
    void onActOpenHowtoPageTriggered();
    void onActOpenSupportSiteTriggered();
    void onActOpenTutorialPageTriggered();
    // The product site's timelapse page in the browser.
    void onTimelapseMovies();
    // The docks and the Window menu's show and hide commands.
    WindowDocks& docks() { return docks_; }
    void onWindowReference() { docks_.onWindowReference(); }
    // Timelapse recording of the current document after the entry's check mark; nothing without a canvas.
    void onTimelapseEnabled();
    // The timelapse gallery, modal over the main window.
    void onTimelapseList();
    // Closing the project, the free and mesh transforms and the project window.
    void onFileCloseProject();
    void onSelectTransform();
    void onSelectMesh();
    void onShowProjectDialog();
    // The cloud and annotation bars' buttons.
    void onProjectClicked(bool);
    // The Filter menu; the window keeps the gradation-map bar, which is its own.
    FilterCommands& filterCommands() { return filter_; }
    // Shows the gradation-map bar on the current canvas and its preset list.
    void onFilterGradMap();
    // Annotation mode; the window keeps the menu's guarded entry.
    AnnotationCommands& annotationCommands() { return annotations_; }
    bool StartAnnotationMode();
    void onAnnotationMode();
    void OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                              int version = -1);
    void CloseAnnotationDetail();
    void FinishAnnotationMode();
    bool isAddingAnnotation() const;
    // The cloud, undo and annotation bars.
    CommandBars& commandBars() { return commandBars_; }
    // The Colour menu.
    ColourCommands& colourCommands() { return colour_; }
    void onColorSwap();
    void refreshAfterColorChange();

    // The menus' texts and the shortcut registry.
    ShortcutCommands& shortcuts() { return shortcuts_; }
    void applyMenuTexts();
    void registerAction(QAction* action, const QString& itemText, const QString& sectionText, const QString& keyName);
    void setMenuTitle(QMenu* menu, const QString& text);
    void describeShortcuts();
    void clearActionShortcuts();
    void applyMenuRolesAndShortcuts();
    void applyShortcuts();
    void blockDeleteShortcut(bool block) override;
    void blockUndoRedoSignals(bool block) override;
    void onSelectExpand();
    void onSelectContract();
    void onSelectBorder();
    void onLayerMergeAll();

    // The window's timers and what their ticks keep in step.
    WindowTicks& ticks() { return ticks_; }

    QString dataFolder() const { return dataFolder_; }
    const tolv::TColorProfileList* colorProfiles() const { return &colorProfiles_; }
    // The ".icc" and ".icm" files of the system colour folder, the user's colour folder and the
    // program's "icc_profile" folder, read once at start-up.
    void collectColorProfiles();
    // Language.ini from construction to the close sequence.
    std::unique_ptr<QSettings> languageSettings;
    // The options file and the values it keeps for the window.
    WindowOptions& windowOptions() { return options_; }
    // The Help menu's commands and its language menu.
    HelpCommands& helpCommands() { return help_; }
    QSettings& settings() const override { return *settings_; }

    MainWindowUi* ui = nullptr;
    QStringList recentFiles;
    // The command line's files, which the start-up tick opens.
    void setFileArguments(const QStringList& paths) { fileArguments_ = paths; }
    bool acceptsHandoffs = false;
    // The shutdown work of the close sequence has run: later close events change nothing.
    bool closeDone = false;
    // From the shutdown work on: the login state and the autosave recovery are no longer acted on.
    bool closing = false;
    // Between a press and a release of Alt that reached the window.
    bool altHeld = false;
    // The menu mode that offers the 1-bit and 8-bit layer commands.
    bool professionalMode = true;
    void setProfessionalMode(bool on);
    bool isProfessionalMode() const { return professionalMode; }
    // Some sub-window of the canvas area holds a canvas.
    bool hasCanvas() const;
    bool previousRunUnclean = false;
    QString languageName;
    // What tests put in place of the window's effects outside itself: the ticks' clock, the file opener,
    // the command dialogs, the file browser, the log of command slots.
    TWindowHooks& hooks() { return hooks_; }
    // The File menu's commands on outside pictures and the exports.
    FileCommands& fileCommands() { return file_; }

    // Timelapse recording of the current canvas, the Timelapse action's check mark and the choice
    // kept for the next canvas; nothing without a canvas.
    void setTimelapseEnabled(bool enabled);
    bool isGradMapBarVisible() const override;
    ToolBarKeyboardlessSupport* keyboardSupportBar = nullptr;
    void showGradMapListDock(bool visible) { docks_.showGradMapListDock(visible); }
    void showMaterialDock(bool visible) { docks_.showMaterialDock(visible); }
    void togglePaletteGenerator() { docks_.togglePaletteGeneratorDock(); }

    // The free (mode 0) or mesh (1) transform of the current canvas's active layer: started, or
    // finished when one already floats. False without a canvas or when the layer cannot be
    // transformed.
    bool beginTransformCommand(int mode);
    bool startTransform(int mode);
    // Applies a changed floating transform (true) or drops an unchanged one.
    bool finishTransform();
    DialogVersionCreateBackgroundManager* backgroundVersionManager() const { return session_.versionUploader(); }
    // The sign-in, the home dialog and the login state's slots.
    CloudSession& cloudSession() { return session_; }
    void onNetworkLoggedIn();
    void onNetworkLoggedOut();
    void onNetworkOffline();
    void onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status);
    void onNetworkClicked();
    void recoverAutoSave(bool loggedIn);
    // What the app links do in the window.
    AppLinkCommands& appLinks() { return appLinks_; }
    // The cloud comic-project window, made by the constructor after the home dialog.
    DialogProject* projectWindow = nullptr;
    bool isProjectOpen() const;
    // Opens the project in the project window without waiting for its pages.
    void openProjectNoWait(Kesv::ImageContainerBase* project);
    // Settings with the cloud, and the cloud document commands.
    SettingsSyncCommands& settingsSync() { return settingsSync_; }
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
    void onArtworkDetailClicked();
    void onVersionsClicked();
    void onPublishClicked();
    // The cloud document commands with the canvases linked to cloud artworks.
    CloudDocumentCommands& cloudDocuments() { return cloudDocuments_; }
    bool closeProjectAndCloudCanvases() { return cloudDocuments_.closeProjectAndCloudCanvases(); }
    // The drop hints over the central widget, the layer list, the reference view and the brush panel.
    QList<WidgetDnDInfoOverlay*> dropOverlays;
    void buildDropOverlays();
    void markDropTargets(QDropEvent* event);
    void clearDropTargets();
    void saveBrushes() { panelFiles_.saveBrushes(); }
    void saveBrushGroups() { panelFiles_.saveBrushGroups(); }
    void savePalettes() { panelFiles_.savePalettes(); }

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

private:
    friend class WindowFrameHost;
    TWindowHooks hooks_;
    CommandRunner commands_{hooks_};
    // The group's form commands joined to their actions.
    template <class Group>
    void connectGroup(Group& group);
    // Joins the form's actions and menus to their commands, by typed member pointers.
    void connectActions();
    // The controls of the option, cloud, undo and annotation bars, and the annotation dock, that reach
    // commands.
    void connectOptionBars();
    // A command's modal dialog through the hooks' dialog runner (tests) or exec; true when accepted.
    bool runCommandDialog(QDialog& dialog) override;
    QWidget* commandParent() override { return this; }
    QAction* action(ActionId id) const override;
    QMenu* menu(const QString& objectName) const override;
    bool commandAllowed(ActionId id, const std::function<void()>& preStep) override;
    // The data folder and its sub-folders, the unclean-exit test and the "_Abort.dat" marker.
    void settingsPaths();
    QString productTitle_;
    void onSubWindowActivated(QMdiSubWindow* window);
    // The close sequence's questions about queued cloud uploads and the running brush upload (Yes
    // cancels it); false when the user keeps the program running.
    bool confirmCloseWithUploads();
    bool confirmCloseWithBrushUpload();
    // The close sequence's one-time work: timers and autosave stopped, every settings file written.
    void shutDown();
    // The login manager, the home dialog and the app-link dispatcher, after Network.ini is read.
    void buildCloud();
    void buildProjectWindow();

    QString dataFolder_;
    tolv::TColorProfileList colorProfiles_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<QLockFile> runLock_;
    QStringList pendingPaths_;
    // The data folder's file and folder paths, fixed by the constructor.
    TDataFolderPaths folderPaths;
    // The first show has not happened yet: the docks' initial state waits for it.
    bool firstShowPending = true;
    RefreshDispatcher refreshDispatcher_{*this};
    // The platform's file dialogs in place of Qt's own. Off: Qt's dialog behaves alike on every desktop
    // and never waits on a portal.
    bool useNativeFileDialog = false;
    QStringList fileArguments_;
    KesvCustomUrlSchemeDispathcer* appLinkDispatcher = nullptr;
    WidgetCentral* central_ = nullptr;
    OptionBars optionBars_;
    CommandBars commandBars_;
    // The docks and their panels, which the refresh flags' steps reach.
    WindowPanels panels_;
    // The brush, brush size and palette panels' files.
    PanelFiles panelFiles_{panels_};
    ICommandPanels& panels() override { return panels_; }
    WindowCloudHost cloudHost_{*this, docks_, panelFiles_, cloudDocuments_};
    WindowFrameHost frameHost_{*this};
    CloudSession session_{*this, cloudHost_, commandBars_};
    SnapCommands snap_{*this, optionBars_};
    SelectCommands select_{*this};
    EditCommands edit_{*this};
    ViewCommands view_{*this};
    FilterCommands filter_{*this, view_};
    LayerCommands layer_{*this};
    MaterialCommands materials_{*this, layer_, tools_};
    FileCommands file_{*this};
    ShortcutCommands shortcuts_{*this};
    ToolCommands tools_{*this, frameHost_, optionBars_};
    ColourCommands colour_{*this, panels_, tools_, optionBars_};
    AnnotationCommands annotations_{*this, panels_, session_, tools_, commandBars_};
    CloudDocumentCommands cloudDocuments_{*this, session_, cloudHost_, cloudHost_, panels_};
    CloudProjectCommands cloudProjects_{*this,        cloudHost_, cloudDocuments_, session_,
                                        annotations_, panels_,    commandBars_};
    SettingsSyncCommands settingsSync_{*this, cloudHost_, session_, panels_};
    WindowOptions options_{*this, panels_, frameHost_, view_, tools_, optionBars_, commandBars_};
    WindowTicks ticks_{*this, frameHost_, tools_, panels_};
    WindowDocks docks_{*this, frameHost_, panels_, options_, tools_, settingsSync_, commandBars_, annotations_};
    WindowBars bars_;
    AppLinkCommands appLinks_{*this, cloudDocuments_, cloudHost_, session_, panels_};
    DocumentOpening opening_{*this};
    HelpCommands help_{*this, folderPaths, languageName, panels_, docks_, hooks_.folderOpener};
    WindowCanvasHost canvasHost_{
        *this, {panels_, panelFiles_, options_, docks_, tools_, colour_, materials_, annotations_, session_}};
};
