#include "ui/shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <cstring>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/edit_busy.h"
#include "engine/brush/script_language.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/script/script_folder.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/debug_log.h"
#include "ui/canvas/document_formats.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/app_link_dispatcher.h"
#include "ui/cloud/kesv_resources.h"
#include "ui/cloud/version_upload_manager.h"
#include "text/language_table.h"
#include "ui/shell/language_setting.h"
#include "ui/panels/widget_brush.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/panels/widget_color.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/native_formats.h"
#include "ui/shell/open_problem_text.h"
#include "ui/shell/regular_files.h"
#include "ui/shell/status_text.h"

namespace {

constexpr int mainRecentLimit = 8;
constexpr int32_t mainStartupWidth = 1600;
constexpr int32_t mainStartupHeight = 1200;

// The image as a 32-bit engine image (B, G, R, A bytes, straight alpha); false when it is empty or
// too large to allocate.
bool mainImageToEngine(const QImage& source, tolv::CImage32& target)
{
    if (source.isNull())
        return false;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (!target.resize(image.width(), image.height()))
        return false;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(target.pixelPtr(0, y), image.constScanLine(y), size_t(image.width()) * 4);
    return true;
}

} // namespace

QString MainWindow::dataFolderUnder(const QString& genericData)
{
    return genericData + QStringLiteral("/Kestrova/CloudLamora/");
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    ui = new MainWindowUi;
    ui->setupUi(this);
    installDocumentFormats();
    AppContext& context = AppContext::instance();
    setContextMenuPolicy(Qt::NoContextMenu);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova Redud"));
    settingsPaths();
    ui->menu(QStringLiteral("menu_HelpLanguage"))->setEnabled(false);
    ui->menu(QStringLiteral("menu_HelpLanguage"))->menuAction()->setVisible(false);
    const QSettings language(dataFolder_ + QStringLiteral("Language.ini"), QSettings::IniFormat);
    languageName = languageNameFromSettings(language.value(QStringLiteral("language/name")),
                                            language.value(QStringLiteral("language/index")));
    buildLanguageMenu();
    context.setLanguageFromName(languageName);
    tolv::setScriptLanguage(localeNameForKind(context.language()).toStdString());
    applyMenuTexts();
    settings_ = std::make_unique<QSettings>(dataFolder_ + QStringLiteral("Config.ini"), QSettings::IniFormat);
    readSettings();
    loadNetworkIni(dataFolder_ + QStringLiteral("Network.ini"));
    buildCloud();
    ui->action(QStringLiteral("action_TimelapseEnabled"))
        ->setChecked(settings_->value(QStringLiteral("timelapse/lastEnabled"), false).toBool());
    ui->action(QStringLiteral("action_CloudSendToPublisher"))->setVisible(context.isLanguageActive(1));

    central = new WidgetCentral(this, this);
    setCentralWidget(central);
    ui->centralWidget = central;
    connect(central->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    statusLabel_ = new QLabel(this);
    ui->statusBar->addWidget(statusLabel_, 1);
    buildToolActions();
    buildToolBar();
    buildOptionBars();
    buildKeyboardSupportBar();
    buildDocks();
    setUpShortcuts();
    connectActions();
    registerPanels();
    restoreWindowLayout();
    loadBrushSizes();
    loadBrushes();
    loadBrushGroups();
    loadPalettes();
    brushPanel->list->relayout();
    brushPanel->list->scrollToActive();
    brushPanel->list->applyActiveBrush();
    // One tool and its one option bar from the start.
    setBrushTool();
    buildProjectWindow();
    buildDropOverlays();
}

MainWindow::~MainWindow()
{
    // The document area outlives this part of the window: its last signals must not reach it.
    disconnect(central->mdiArea, nullptr, this, nullptr);
    unregisterPanels();
    delete ui;
    ui = nullptr;
    deleteRegularFilesIn(dataFolder_ + QStringLiteral("network_temp"));
}

void MainWindow::settingsPaths()
{
    dataFolder_ = dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const char* folder : {"", "brush_bitmap", "brush_script", "icc_profile"})
        QDir().mkpath(dataFolder_ + QString::fromLatin1(folder));
    tolv::setBrushScriptFolder((dataFolder_ + QStringLiteral("brush_script")).toStdU16String());
    // A lock left behind by a process that is gone marks a run that did not end normally; unlike a
    // marker file, the lock knows whether its holder still lives.
    const QString runLockPath = dataFolder_ + QStringLiteral("running.lock");
    const bool lockWasThere = QFile::exists(runLockPath);
    runLock_ = std::make_unique<QLockFile>(runLockPath);
    runLock_->setStaleLockTime(0);
    previousRunUnclean = runLock_->tryLock(0) && lockWasThere;
    QFile abort(dataFolder_ + QStringLiteral("_Abort.dat"));
    if (abort.open(QIODevice::WriteOnly))
        abort.close();
}

void MainWindow::buildLanguageMenu()
{
    QMenu* menu = ui->menu(QStringLiteral("menu_HelpKesvLanguage"));
    const auto add = [this, menu](const QString& name) {
        auto* action = new QAction(name, this);
        action->setObjectName(QStringLiteral("action_Help") + name);
        action->setCheckable(true);
        action->setChecked(name == languageName);
        menu->addAction(action);
        languageActions_.push_back(action);
    };
    add(QStringLiteral("Auto"));
    menu->addSeparator();
    for (int i = 0; i < AppContext::languageCount(); ++i)
        add(QString::fromUtf8(languageTable[size_t(i)].displayName));
}

void MainWindow::readSettings()
{
    // The engine's defaults of a main window, then what Config.ini holds. The canvases show no rulers.
    tolv::CMangaEngine::instance().resetViewAids();
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    engine.grid.enabled = settings_->value(QStringLiteral("view/grid"), false).toBool() ? 1 : 0;
    engine.rotateStep = std::clamp(settings_->value(QStringLiteral("env/rotate"), 30).toInt(),
                                   tolv::TMangaSettings::kMinRotateStep, tolv::TMangaSettings::kMaxRotateStep);
    engine.invertWheelZoom = settings_->value(QStringLiteral("env/wheel"), false).toBool() ? 1 : 0;
    engine.showBrushSize = settings_->value(QStringLiteral("view/brushSize"), true).toBool() ? 1 : 0;
    // The "Right Button" choice: picking a colour unless the settings say the button erases.
    engine.rightButtonEyedropper = settings_->value(QStringLiteral("env/rightSpoit"), true).toBool() ? 1 : 0;
    recentFiles = settings_->value(QStringLiteral("main/recentFiles")).toStringList().mid(0, mainRecentLimit);
    // A stored 0 is no choice the transform bars offer: it reads as the default filter.
    const auto filter = [this](const char* key) {
        const int value = settings_->value(QString::fromLatin1(key), 2).toInt();
        return value == 0 ? 2 : value;
    };
    transformFilter = filter("etc/transformFilter");
    meshFilter = filter("etc/meshFilter");
    transformAnchor = settings_->value(QStringLiteral("etc/transformAnchor"), 0).toInt();
    brushCoordinateMode = settings_->value(QStringLiteral("env/brushCoord"), 0).toInt();
    ignoreTabletEvent = settings_->value(QStringLiteral("env/IgnoreTabletEvent"), false).toBool();
    penTailIgnored = settings_->value(QStringLiteral("env/huion"), false).toBool();
}

WidgetChild* MainWindow::currentChild() const
{
    QMdiSubWindow* window = central->mdiArea->currentSubWindow();
    return window ? qobject_cast<WidgetChild*>(window->widget()) : nullptr;
}

void MainWindow::refreshViews(uint32_t flags)
{
    refreshDispatcher.refreshViews(flags);
}

void MainWindow::updateStatusBar()
{
    QString text;
    if (WidgetChild* child = currentChild()) {
        const tolv::CMangaDocument& doc = *child->canvas.document;
        const QString flip = child->canvas.view->transform.isMirrored() ? AppContext::instance().uiText(50) : QString();
        text = canvasStatusText(doc.width, doc.height, doc.getDpi(), child->canvas.view->transform.zoom, flip,
                                QString(), QString());
        if (doc.isTimelapseRecording())
            text.prepend(AppContext::instance().messageText(11059) + QStringLiteral("   "));
    }
    if (text != statusText) {
        statusText = text;
        statusPending = true;
    }
}

void MainWindow::penEraserSwitch(bool eraser)
{
    constexpr int eraserTool = 2;
    constexpr int selectPenTool = 10;
    constexpr int selectEraserTool = 11;
    if (penTailIgnored)
        return;
    const int before = currentToolIndex();
    if (eraser) {
        if (penTailActive || before == eraserTool || before == selectEraserTool)
            return;
        if (before == selectPenTool)
            setSelectEraseTool();
        else
            setEraserTool();
        // A tool that refused to switch leaves the tail inactive, so the next sample tries again.
        if (currentToolIndex() != before) {
            penTailActive = true;
            toolBeforePenTail = before;
        }
        return;
    }
    if (!penTailActive)
        return;
    setTool(toolBeforePenTail);
    if (currentToolIndex() != before)
        penTailActive = false;
}

void MainWindow::setSetting(const QString& key, const QVariant& value)
{
    settings_->setValue(key, value);
}

void MainWindow::onCanvasSaved(WidgetChild* canvas)
{
    central->autoSave->onCanvasSaved(canvas);
    updateStatusBar();
}

QVariant MainWindow::setting(const QString& key, const QVariant& fallback) const
{
    return settings_->value(key, fallback);
}

void MainWindow::setDebugStatus(int line, const QString& text)
{
    ::setDebugStatus(line, text);
}

bool MainWindow::saveCanvas(WidgetChild* canvas)
{
    return canvas->save();
}

void MainWindow::addCanvas(WidgetChild* canvas, const QString& path)
{
    QMdiSubWindow* window = central->mdiArea->addSubWindow(canvas, Qt::SubWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(canvas, &QWidget::windowTitleChanged, this, &MainWindow::refreshWindowTitle);
    window->showMaximized();
    setTimelapseEnabled(canvas->canvas.document->isTimelapseRecording());
    canvas->setDocumentPath(path);
    canvas->updateWindowTitle();
    canvas->readyToRedud = true;
    canvas->rebuildView();
    // A page larger than its view shows whole, and stays fitted while the window finds its size.
    const tolv::CMangaDocument& doc = *canvas->canvas.document;
    if (canvas->canvas.viewWidth() < doc.width || canvas->canvas.viewHeight() < doc.height)
        canvas->zoomToFit();
    syncPanels(canvas);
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
    auto* canvas = new WidgetChild(this, this);
    if (!canvas->initDocument(mainStartupWidth, mainStartupHeight, int32_t(tolv::CMangaDocumentBase::defaultDpi), 2)) {
        delete canvas;
        return nullptr;
    }
    canvas->canvas.document->checkerBG = 0;
    canvas->canvas.document->background = tolv::TBackgroundColour();
    addCanvas(canvas, QStringLiteral("Untitled"));
    return canvas;
}

bool MainWindow::openDocumentPath(const QString& path, bool addToRecent, bool quiet)
{
    if (KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(path)) {
        setWindowState(Qt::WindowActive);
        return appLinkDispatcher->dispatch(QUrl(path, QUrl::TolerantMode));
    }
    if (documentOpener)
        return documentOpener(path, addToRecent, quiet);
    return openImageFile(path, addToRecent, quiet);
}

bool MainWindow::openImageFile(const QString& path, bool addToRecent, bool quiet)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const TDocumentFormats& formats = documentFormats();
    const bool native = formats.isNative && formats.isNative(path);
    const bool package = suffix == QLatin1String("dci");
    if (native || package || suffix == QLatin1String("psd") || suffix == QLatin1String("kzp")) {
        auto* canvas = new WidgetChild(this, this);
        const bool loaded = native    ? canvas->loadKzp(path)
                            : package ? canvas->importCanvasTextPackage(path)
                                      : suffix == QLatin1String("psd") && canvas->loadPsd(path);
        if (!loaded) {
            // Nothing half-read is ever shown, and the path is never taken. A reader that could
            // say why (a feature it does not take, damage at a byte) has its reason shown too.
            const QString reason = openProblemText(AppContext::instance(), canvas->openProblem);
            delete canvas;
            if (!quiet)
                showOpenFailure(suffix == QLatin1String("kzp")
                                    ? AppContext::instance().uiText(92).arg(path)
                                    : AppContext::instance().uiText(67) + QStringLiteral("\n\n") + path
                                          + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
            return false;
        }
        addCanvas(canvas, path);
        if (addToRecent)
            addRecentFile(path);
        return true;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    tolv::CImage32 image;
    if (!mainImageToEngine(reader.read(), image)) {
        if (!quiet)
            showOpenFailure(AppContext::instance().uiText(67) + QStringLiteral("\n\n") + path);
        return false;
    }
    auto* canvas = new WidgetChild(this, this);
    if (!canvas->canvas.document->initFromImage(image)) {
        delete canvas;
        return false;
    }
    canvas->bindEngine();
    canvas->canvas.history->markSaved();
    addCanvas(canvas, path);
    if (addToRecent)
        addRecentFile(path);
    return true;
}

void MainWindow::showOpenFailure(const QString& text)
{
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.text = text;
    showCanvasBox(request);
}

void MainWindow::receivePaths(const QStringList& paths)
{
    if (!acceptsHandoffs) {
        pendingPaths_ += paths;
        return;
    }
    for (const QString& path : paths)
        openDocumentPath(path, true, false);
    raise();
    activateWindow();
}

void MainWindow::startupTick()
{
    versionUploader = new DialogVersionCreateBackgroundManager(this);
    loginManager->profile(true);
    // Timelapse folders of canvases that never recorded a frame.
    removeEmptySubfolders(dataFolder_ + QStringLiteral("timelapse/"));
    connectPanelsAtStartup();
    acceptsHandoffs = true;
    QFile::remove(dataFolder_ + QStringLiteral("_Abort.dat"));
    if (fileArguments.isEmpty())
        newDefaultCanvas();
    for (const QString& path : fileArguments)
        openDocumentPath(path, true, false);
    const QStringList queued = pendingPaths_;
    pendingPaths_.clear();
    for (const QString& path : queued)
        openDocumentPath(path, true, false);
    central->autoSave->setUp(dataFolder_, settings_->value(QStringLiteral("env/autoSaveInterval"), 15).toInt());
    keyboardSupportBar->start();
    // Without a stored key the login state is known now and the copies are offered at once; with one
    // they are offered when its check has ended.
    if (loginManager->profileChecked)
        recoverAutoSave(Kesv::authUser().isLoggedIn());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!firstShowPending)
        return;
    firstShowPending = false;
    startTimers();
}

void MainWindow::writeSettings()
{
    saveWindowLayout();
    saveBrushSizes();
    saveBrushes();
    saveBrushGroups();
    savePalettes();
    settings_->setValue(QStringLiteral("main/recentFiles"), recentFiles);
    settings_->setValue(QStringLiteral("etc/transformFilter"), transformFilter);
    settings_->setValue(QStringLiteral("etc/meshFilter"), meshFilter);
    settings_->setValue(QStringLiteral("etc/transformAnchor"), transformAnchor);
    settings_->setValue(QStringLiteral("env/brushCoord"), brushCoordinateMode);
    settings_->setValue(QStringLiteral("env/IgnoreTabletEvent"), ignoreTabletEvent);
    settings_->setValue(QStringLiteral("env/huion"), penTailIgnored);
    const tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    settings_->setValue(QStringLiteral("view/grid"), engine.grid.enabled != 0);
    settings_->setValue(QStringLiteral("env/rotate"), engine.rotateStep);
    settings_->setValue(QStringLiteral("env/wheel"), engine.invertWheelZoom != 0);
    settings_->setValue(QStringLiteral("view/brushSize"), engine.showBrushSize != 0);
    settings_->setValue(QStringLiteral("env/rightSpoit"), engine.rightButtonEyedropper != 0);
    if (colorPanel)
        settings_->setValue(QStringLiteral("color/type"), colorPanel->selectorMode());
    settings_->sync();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    central->mdiArea->closeAllSubWindows();
    if (central->mdiArea->currentSubWindow()) {
        event->ignore();
        return;
    }
    central->autoSave->shutdown();
    writeSettings();
    QFile::remove(dataFolder_ + QStringLiteral("Initialize.ini"));
    runLock_->unlock();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (WidgetChild* child = currentChild())
        child->keyPress(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (WidgetChild* child = currentChild())
        child->keyRelease(event);
}

void MainWindow::setProductTitle(const QString& title)
{
    productTitle_ = title;
    refreshWindowTitle();
}

void MainWindow::refreshWindowTitle()
{
    const WidgetChild* child = currentChild();
    if (!child)
        setWindowTitle(productTitle_);
    else if (productTitle_.isEmpty())
        setWindowTitle(child->windowTitle());
    else
        setWindowTitle(productTitle_ + QStringLiteral(" - [") + child->windowTitle() + QStringLiteral("]"));
}

void MainWindow::onSubWindowActivated(QMdiSubWindow*)
{
    refreshWindowTitle();
    WidgetChild* child = currentChild();
    if (child == lastCurrent_)
        return;
    // A partial wheel step or a pinch reference belongs to the canvas it began on.
    gestureState_ = TCanvasGestureState();
    lastCurrent_ = child;
    onEditMenu();
    updateStatusBar();
}

void MainWindow::onFileNew()
{
    const TCommandScope command(*this, __func__);
    newDefaultCanvas();
}

void MainWindow::onFileOpen()
{
    const TCommandScope command(*this, __func__);
    const QString filter = QStringLiteral("Images (*.kzp *.psd *.png *.jpg *.jpeg *.bmp *.tif *.tiff *.webp);;All (*)");
    const QString folder = settings_->value(QStringLiteral("main/openFolder")).toString();
    const QString path = openFileDialog(this, QString(), folder, filter);
    if (path.isEmpty())
        return;
    settings_->setValue(QStringLiteral("main/openFolder"), QFileInfo(path).absolutePath());
    openDocumentPath(path, true, false);
}

void MainWindow::onFileSave()
{
    const TCommandScope command(*this, __func__);
    if (WidgetChild* child = currentChild())
        child->save();
}

void MainWindow::onFileSaveAs()
{
    const TCommandScope command(*this, __func__);
    if (WidgetChild* child = currentChild())
        child->saveAs();
}

void MainWindow::onFileClose()
{
    const TCommandScope command(*this, __func__);
    if (QMdiSubWindow* window = central->mdiArea->currentSubWindow())
        window->close();
}

void MainWindow::onEditUndo()
{
    const TCommandScope command(*this, __func__);
    if (WidgetChild* child = currentChild()) {
        child->undo();
        onEditMenu();
    }
}

void MainWindow::onEditRedo()
{
    const TCommandScope command(*this, __func__);
    if (WidgetChild* child = currentChild()) {
        child->redo();
        onEditMenu();
    }
}

void MainWindow::onEditMenu()
{
    const TCommandScope command(*this, __func__);
    updateUndoButtons();
    WidgetChild* child = currentChild();
    for (const char* name : {"action_EditCut", "action_EditCopy", "action_EditPaste", "action_EditTrimming",
                             "action_EditResolution", "action_EditResize", "action_EditRotateLeft",
                             "action_EditRotateRight", "action_EditMirror"})
        ui->action(QString::fromLatin1(name))->setEnabled(child != nullptr);
}
