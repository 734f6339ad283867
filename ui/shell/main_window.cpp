#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimerEvent>

#include <algorithm>
#include <cstring>
#include <functional>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/brush/script_language.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/files/file_paths.h"
#include "engine/files/part_file_name.h"
#include "engine/files/regular_files.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"
#include "engine/script/script_folder.h"
#include "engine/view/manga_view.h"
#include "text/language_table.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/common/title_bar_keeper.h"
#include "ui/common/window_services.h"
#include "ui/features/newcanvas/dialog_new2.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/material/material_item.h"
#include "ui/opening/native_formats.h"
#include "ui/opening/open_problem_text.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_color.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/status_text.h"
#include "ui/shell/window_groups.h"
#include "ui/text/text_edit_install.h"

namespace {

constexpr int timelapseStatusText = 11059; // "Timelapse recording"

// The window, its canvas host and its panels in the application context, where the shell's own code and
// the entry points find them, and the window and host in the services the dialogs below the shell are
// handed; taking them back leaves both alone when another window has put its own there since.
void registerWindow(QWidget* window, ICanvasHost* host, WidgetCentral* central, const WindowPanels& panels)
{
    AppContext& context = AppContext::instance();
    context.mainWindow = window;
    context.canvasHost = host;
    context.naviPanel = panels.naviPanel;
    context.layerPanel = panels.layerPanel;
    context.brushPanel = panels.brushPanel;
    context.brushControlPanel = panels.brushControlPanel;
    context.brushPreviewPanel = panels.brushPreviewPanel;
    context.brushSizePanel = panels.brushSizePanel;
    context.colorPanel = panels.colorPanel;
    context.palettePanel = panels.palettePanel;
    context.centralWidget = central;
    context.referencePanel = panels.referencePanel;
    setWindowServices({window, host, host});
}

void unregisterWindow(const QWidget* window)
{
    AppContext& context = AppContext::instance();
    if (context.mainWindow != window)
        return;
    context.mainWindow = nullptr;
    context.canvasHost = nullptr;
    context.naviPanel = nullptr;
    context.layerPanel = nullptr;
    context.brushPanel = nullptr;
    context.brushControlPanel = nullptr;
    context.brushPreviewPanel = nullptr;
    context.brushSizePanel = nullptr;
    context.colorPanel = nullptr;
    context.palettePanel = nullptr;
    context.centralWidget = nullptr;
    context.referencePanel = nullptr;
    setWindowServices({});
}

// The main window's own texts in the main catalog.
enum class WindowText {
    flipped = 50, // "(Flip)"
};

QString windowText(WindowText id)
{
    return AppContext::instance().uiText(int(id));
}

constexpr int mainRecentLimit = 8;
constexpr int32_t mainStartupWidth = 1600;
constexpr int32_t mainStartupHeight = 1200;

} // namespace

QString MainWindow::dataFolderUnder(const QString& genericData)
{
    return dataFolderPaths(genericData).dataFolder;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new MainWindowUi),
      groups_(std::make_unique<WindowGroups>(*this, hooks_, folderPaths, languageName))
{
    ui->setupUi(this);
    // Every window of the program opens and comes back from maximised with its title bar reachable.
    qApp->installEventFilter(new TitleBarKeeper(this));
    installDocumentFormats();
    installTextEditDialog(&groups_->canvasHost, &groups_->canvasHost, this);
    AppContext& context = AppContext::instance();
    setContextMenuPolicy(Qt::NoContextMenu);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova Redud"));
    settingsPaths();
    groups_->canvasHost.collectColorProfiles();
    MaterialItem::setDataFolder(folderPaths.dataFolder);
    ui->menu(QStringLiteral("menu_HelpLanguage"))->setEnabled(false);
    ui->menu(QStringLiteral("menu_HelpLanguage"))->menuAction()->setVisible(false);
    languageSettings = std::make_unique<QSettings>(folderPaths.languageIniPath, QSettings::IniFormat);
    languageName = readLanguageName(*languageSettings);
    groups_->help.buildLanguageMenu();
    context.setLanguageFromName(languageName);
    tolv::setScriptLanguage(localeNameForKind(context.language()).toStdString());
    applyMenuTexts();
    settings_ = std::make_unique<QSettings>(folderPaths.configIniPath, QSettings::IniFormat);
    groups_->canvasHost.settingsStore().attachFile(*settings_);
    loadNetworkIni(folderPaths.dataFolder + QStringLiteral("Network.ini"));
    groups_->cloudHost.buildCloud();
    ui->action(ActionId::TimelapseEnabled)
        ->setChecked(settings_->value(QStringLiteral("timelapse/lastEnabled"), false).toBool());
    ui->action(ActionId::CloudSendToPublisher)->setVisible(context.isLanguageActive(1));

    central_ = new WidgetCentral(&groups_->canvasHost, this);
    groups_->canvasHost.surroundings().documentArea = central_;
    groups_->canvasHost.surroundings().materialPasteBar = central_->materialPaste;
    setCentralWidget(central_);
    ui->centralWidget = central_;
    connect(central_->mdiArea, &QMdiArea::subWindowActivated, this,
            [this] { groups_->frameHost.onSubWindowActivated(); });
    groups_->frameHost.buildStatusLabel();
    groups_->bars.buildToolActions();
    groups_->bars.buildToolBar();
    groups_->bars.buildOptionBars();
    keyboardSupportBar = groups_->bars.buildKeyboardSupportBar();
    groups_->bars.followTurnsInTheme();
    groups_->canvasHost.surroundings().keyboardlessBar = keyboardSupportBar;
    groups_->docks.buildDocks();
    groups_->shortcuts.setUpShortcuts(folderPaths.shortcutIniPath);
    connectActions();
    registerWindow(this, &groups_->canvasHost, central_, groups_->panels);
    // The panels work with the canvases' host, this window, the document area and the docks beside them.
    const WindowPanels& panels = groups_->panels;
    groups_->panels.handServices({TPanelHost(&groups_->canvasHost), this, central_, panels.layerPanel,
                                  panels.brushPanel, panels.brushControlPanel, panels.brushPreviewPanel,
                                  panels.colorPanel, panels.palettePanel,
                                  [this](ActionId action) { runFormCommand(action); }});
    // The background swatch's colour question shows colours as the current canvas does.
    installBackgroundColourDialog(&panels.services());
    // The brush list's choices and edits are the brushes' state, not a document's: the views follow them too.
    connect(panels.brushPanel->list, &WidgetBrushList::brushStateChanged, this,
            std::bind_front(&RefreshDispatcher::refreshViews, &groups_->refreshDispatcher));
    setProfessionalMode(true);
    groups_->snap.resetSnapPoints();
    groups_->options.readSettings();
    groups_->panelFiles.setFolder(folderPaths.dataFolder);
    groups_->panelFiles.loadAll();
    groups_->panels.brushPanel->list->relayout();
    groups_->panels.brushPanel->list->scrollToActive();
    groups_->panels.brushPanel->list->applyActiveBrush();
    // One tool and its one option bar from the start.
    setBrushTool();
    groups_->cloudHost.buildProjectWindow();
    groups_->frameHost.buildDropOverlays();
    groups_->cloudProjects.installArtworkListHooks(true);
    watchSessionEnd();
}

MainWindow::~MainWindow()
{
    installBackgroundColourDialog();
    groups_->panels.handServices({});
    // The panels outlive the window's groups: a brush chosen while they go reaches no views.
    disconnect(groups_->panels.brushPanel->list, nullptr, this, nullptr);
    // The document area outlives this part of the window: its last signals must not reach it.
    disconnect(central_->mdiArea, nullptr, this, nullptr);
    groups_->cloudProjects.installArtworkListHooks(false);
    unregisterWindow(this);
    releaseTextEditDialog(this);
    delete ui;
    ui = nullptr;
    // The pending pairs of cloud uploads (a document and its sidecar) wait for the next start; the
    // uploader deletes those it no longer needs.
    const QDir pending(folderPaths.dataFolder + QStringLiteral("network_temp"));
    tolv::deleteRegularFilesIn(pending.path(), [&pending](const QString& name) {
        const QFileInfo file(name);
        const QString base = file.completeBaseName();
        return (file.suffix() == QLatin1String("kzp") || file.suffix() == QLatin1String("json"))
            && pending.exists(base + QStringLiteral(".kzp")) && pending.exists(base + QStringLiteral(".json"));
    });
}

void MainWindow::settingsPaths()
{
    const QStringList generic = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folderPaths = dataFolderPaths(generic.isEmpty() ? QString() : generic.first());
    createDataFolder(folderPaths);
    tolv::setBrushScriptFolder(folderPaths.brushScriptFolder.toStdU16String());
    groups_->startup.lockRun(folderPaths.dataFolder + QStringLiteral("running.lock"));
}

bool MainWindow::previousRunUnclean() const
{
    return groups_->startup.previousRunUnclean();
}

WidgetChild* MainWindow::currentChild() const
{
    QMdiSubWindow* window = central_->mdiArea->currentSubWindow();
    return window ? qobject_cast<WidgetChild*>(window->widget()) : nullptr;
}

QList<WidgetChild*> MainWindow::openChildren() const
{
    QList<WidgetChild*> children;
    for (QMdiSubWindow* window : central_->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<WidgetChild*>(window->widget()))
            children.append(child);
    return children;
}

void MainWindow::updateStatusBar()
{
    QString text;
    if (WidgetChild* child = currentChild()) {
        const tolv::CMangaDocument& doc = child->document();
        const QString flip = child->viewCommands().isViewMirrored() ? windowText(WindowText::flipped) : QString();
        text = canvasStatusText(doc.width, doc.height, doc.getDpi(), child->viewCommands().viewZoom(), flip, QString(),
                                QString());
        if (doc.isTimelapseRecording())
            text.prepend(AppContext::instance().messageText(timelapseStatusText) + QStringLiteral("   "));
    }
    groups_->ticks.setStatusText(text);
}

void MainWindow::timerEvent(QTimerEvent* event)
{
    groups_->ticks.run(event->timerId());
}

void MainWindow::addCanvas(WidgetChild* canvas, const QString& path)
{
    QMdiSubWindow* window = central_->mdiArea->addSubWindow(canvas, Qt::SubWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(canvas, &QWidget::windowTitleChanged, this, [this] { groups_->frameHost.refreshWindowTitle(); });
    // The views follow the canvas's document through the one refresh of the window.
    connect(canvas, &WidgetChild::documentChangedBy, this,
            std::bind_front(&RefreshDispatcher::refreshViews, &groups_->refreshDispatcher));
    window->showMaximized();
    setTimelapseEnabled(canvas->document().isTimelapseRecording());
    canvas->setDocumentPath(path);
    canvas->updateWindowTitle();
    canvas->readyToRedud = true;
    canvas->showEditorState(WidgetChild::TEditorStateShown::layout);
    // A page larger than its view shows whole, and stays fitted while the window finds its size.
    const tolv::CMangaDocument& doc = canvas->document();
    if (canvas->viewCommands().viewSize().width() < doc.width
        || canvas->viewCommands().viewSize().height() < doc.height)
        canvas->viewCommands().zoomToFit();
    groups_->panels.syncWithCanvas();
    updateStatusBar();
}

void MainWindow::addRecentFile(const QString& path)
{
    const QString normal = QDir::fromNativeSeparators(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int found = int(recentFiles.lastIndexOf(normal));
    if (found >= 0) {
        recentFiles.move(found, 0);
        return;
    }
    recentFiles.prepend(normal);
    while (recentFiles.size() > mainRecentLimit)
        recentFiles.removeLast();
}

WidgetChild* MainWindow::newDefaultCanvas()
{
    auto* canvas = new WidgetChild(&groups_->canvasHost, this);
    // The start canvas stands on the default background colour, not the checkerboard.
    const auto opaque = [](tolv::CMangaDocument& document) {
        document.checkerBG = 0;
        document.background = tolv::TBackgroundColour();
        return true;
    };
    if (!canvas->initDocument(mainStartupWidth, mainStartupHeight, int32_t(tolv::CMangaDocumentBase::defaultDpi), 2)
        || !canvas->setUpDocument(opaque, WidgetChild::TSavePoint::unsaved)) {
        delete canvas;
        return nullptr;
    }
    addCanvas(canvas, QStringLiteral("Untitled"));
    return canvas;
}

bool MainWindow::openDocumentPath(const QString& path, bool addToRecent, bool quiet)
{
    if (KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(path)) {
        setWindowState(Qt::WindowActive);
        return groups_->appLinks.dispatchText(path);
    }
    if (hooks_.documentOpener)
        return hooks_.documentOpener(path, addToRecent, quiet);
    return groups_->opening.openImageFile(path, addToRecent, quiet);
}

void MainWindow::setFileArguments(const QStringList& paths)
{
    groups_->startup.setFileArguments(paths);
}

bool MainWindow::acceptsHandoffs() const
{
    return groups_->startup.acceptsHandoffs();
}

void MainWindow::receivePaths(const QStringList& paths)
{
    if (groups_->startup.holdHandoff(paths))
        return;
    for (const QString& path : paths)
        openDocumentPath(path, true, false);
    raise();
    activateWindow();
}

void MainWindow::startupTick()
{
    groups_->session.startVersionUploads();
    LoginManager* loginManager = groups_->session.loginManager();
    loginManager->profile(true);
    // Timelapse folders of canvases that never recorded a frame.
    tolv::removeEmptySubfolders(folderPaths.dataFolder + QStringLiteral("timelapse/"));
    groups_->panels.connectAtStartup();
    // A first run (or an emptied list) takes the service's default brushes, the built-in ones without it.
    if (groups_->panels.brushPanel && groups_->panels.brushPanel->list->brushes.empty())
        restoreBrush(QStringLiteral("default/"), true);
    const QStringList fileArguments = groups_->startup.acceptHandoffs();
    // A save killed before its end leaves its file beside the document: those of the documents this
    // start knows of go now, any other at the next save of its document.
    for (const QString& path : recentFiles + fileArguments)
        tolv::removeKilledSaveLeftovers(path.toStdU16String());
    // Their part files wait in the private temporary folders, where loads leave theirs too.
    tolv::removeKilledPartFiles(CanvasFileCommands::tempFolderPath().toStdU16String());
    tolv::removeKilledPartFiles(tolv::systemTempFolderPath());
    QFile::remove(folderPaths.dataFolder + QStringLiteral("_Abort.dat"));
    if (fileArguments.isEmpty())
        newDefaultCanvas();
    for (const QString& path : fileArguments)
        openDocumentPath(path, true, false);
    const QStringList queued = groups_->startup.takeHeldHandoffs();
    for (const QString& path : queued)
        openDocumentPath(path, true, false);
    central_->autoSave->setUp(folderPaths.dataFolder,
                              settings_->value(QStringLiteral("env/autoSaveInterval"), 15).toInt());
    keyboardSupportBar->start(TKeyboardlessHost(&canvasHost()), this);
    // Without a stored key the login state is known now and the copies are offered at once; with one
    // they are offered when its check has ended.
    if (loginManager->profileChecked)
        groups_->session.recoverAutoSave(Kesv::authUser().isLoggedIn());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!groups_->startup.takeFirstShow())
        return;
    groups_->docks.applyInitialDockState();
    groups_->ticks.start();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (WidgetChild* child = currentChild())
        child->input().keyPress(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (WidgetChild* child = currentChild())
        child->input().keyRelease(event);
}

void MainWindow::setProductTitle(const QString& title)
{
    groups_->frameHost.setProductTitle(title);
}

void MainWindow::onFileNew()
{
    if (!isCommandAllowed(ActionId::FileNew, &MainWindow::onFileMenu))
        return;
    auto* dialog = new DialogNew2(&groups_->canvasHost, this);
    const bool accepted = hooks_.dialogRunner ? hooks_.dialogRunner(*dialog) : dialog->exec() == QDialog::Accepted;
    if (accepted) {
        if (WidgetChild* canvas = dialog->createCanvas()) {
            canvas->setParent(this);
            addCanvas(canvas, QStringLiteral("Untitled"));
            tolv::clearVirtualKeys();
        }
    }
    dialog->deleteLater();
}

void MainWindow::onFileOpen()
{
    if (!isCommandAllowed(ActionId::FileOpen, &MainWindow::onFileMenu))
        return;
    const QString path = groups_->opening.chooseOpenFile();
    if (path.isEmpty())
        return;
    openDocumentPath(path, true, false);
}

void MainWindow::onFileSave()
{
    if (WidgetChild* child = currentChild())
        child->files().save();
}

void MainWindow::onFileSaveAs()
{
    if (WidgetChild* child = currentChild())
        child->files().saveAs();
}

void MainWindow::onFileClose()
{
    if (QMdiSubWindow* window = central_->mdiArea->currentSubWindow())
        window->close();
}
