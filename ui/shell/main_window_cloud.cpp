#include "ui/shell/main_window.h"

#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTextDocument>
#include <QToolButton>
#include <QWhatsThis>

#include "app/app_context.h"

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/applink/app_link_host.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/dialog_login_form.h"
#include "ui/cloud/dialog_require_sign_up.h"
#include "ui/home/dialog_kesv_library_page_detail.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_library.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/panels/dialog_kesv_brush_material_list.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_material.h"
#include "ui/shell/main_window_ui.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

// Account texts of a material link's two waits: "Downloading Material Settings..." and, for every
// material kind, "Downloading Brush Materials...".
constexpr int materialSettingsDownloadText = 6004;
constexpr int materialFilesDownloadText = 5005;
// "Loading data.": the wait of a library link's index.
constexpr int libraryLoadingText = 50028;

} // namespace

void MainWindow::buildCloud()
{
    cloudDataFolder() = dataFolder_;
    appLinkDispatcher = new KesvCustomUrlSchemeDispathcer(this, this);
    loginManager = new LoginManager(this);
    installLoginForm(*loginManager);
    loginManager->networkIniPath = dataFolder_ + QStringLiteral("Network.ini");
    loginManager->closeCloudCanvases = [this] { return closeProjectAndCloudCanvases(); };
    connect(loginManager, &LoginManager::loginStateChanged, this, [this](LoginManager::LoginState state) {
        // Replies that arrive during the close sequence's waits change nothing any more.
        if (closing)
            return;
        if (state == LoginManager::LoggedIn)
            onNetworkLoggedIn();
        else if (state == LoginManager::Offline)
            onNetworkOffline();
        else
            onNetworkLoggedOut();
    });
    homeDialog = new DialogNetwork(dataFolder_, this);
    homeDialog->setLoginManager(loginManager);
    homeDialog->configSettings = &settings();
    // The tutorial library keeps its folder in Config.ini and opens its lessons as canvases; it forgets
    // both with the window.
    TKesvLibraryHost& library = kesvLibraryHost();
    library.config = &settings();
    library.openDocument = [this](const QString& path) { return openDocumentPath(path, true, false); };
    connect(this, &QObject::destroyed, [] {
        TKesvLibraryHost& host = kesvLibraryHost();
        host.config = nullptr;
        host.openDocument = nullptr;
    });
    connect(ui->action(ActionId::CloudApplyContest), &QAction::triggered, homeDialog,
            &DialogNetwork::onButtonApplyContestClicked);
    connect(ui->action(ActionId::CloudSendToPublisher), &QAction::triggered, homeDialog,
            &DialogNetwork::onButtonSendToPublisherClicked);
    connect(loginManager, &LoginManager::profileFinished, homeDialog, &DialogNetwork::networkStatusToUi);
    connect(homeDialog, &DialogNetwork::firstHiddenDialog, this, &MainWindow::onDialogNetworkFirstHidden);
    connect(homeDialog, &DialogNetwork::recoverAutoSaveRequested, this, &MainWindow::recoverAutoSave);
    THomeWindowHooks hooks;
    hooks.hasCanvasWindow = [this] { return hasCanvas(); };
    hooks.languageName = [this] { return languageName; };
    hooks.changeLanguage = [this](const QString& name) { onLanguageChange(name); };
    // A start action that made or opened a canvas window leaves one more behind.
    const auto madeCanvas = [this](void (MainWindow::*command)()) {
        const qsizetype before = central->mdiArea->subWindowList().size();
        (this->*command)();
        return central->mdiArea->subWindowList().size() > before;
    };
    hooks.newIllustration = [madeCanvas] { return madeCanvas(&MainWindow::onFileNew); };
    hooks.openLocalFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileOpen); };
    hooks.openRecentFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileMRU0); };
    hooks.hasRecentFiles = [this] { return !recentFiles.isEmpty(); };
    // The cloud list is refused only to a user who stays signed out.
    hooks.openCloudFile = [this] {
        onFileOpenCloud();
        return Kesv::authUser().isLoggedIn();
    };
    hooks.isProjectOpen = [this] { return isProjectOpen(); };
    hooks.newProject = [this] { onFileNewProject(); };
    hooks.timelapseList = [this] { onTimelapseList(); };
    hooks.timelapseMovies = [this] { onTimelapseMovies(); };
    hooks.environmentSettings = [this] { onFileEnv(); };
    hooks.syncDownloadAll = [this] { onHelpSyncDownloadAll(); };
    hooks.syncUploadAll = [this] { onHelpSyncUploadAll(); };
    homeDialog->setWindowHooks(std::move(hooks));
}

void MainWindow::setHomeNetworkStatus(DialogNetwork::NetworkStatus status)
{
    if (homeDialog)
        homeDialog->networkStatus = status;
}

namespace {

// How the network button shows each login state (logged in, logged out, offline), and the larger
// icon of the first-run hint.
struct TLoginLook {
    const char* icon;
    const char* status;
    const char* hintIcon;
};

constexpr TLoginLook loginLooks[] = {
    {":/images/network_loggedin.png", "loggedin", ":/images/network_loggedin@2x.png"},
    {":/images/network_loggedout.png", "loggedout", ":/images/network_loggedout@2x.png"},
    {":/images/network_offline.png", "offline", ":/images/network_offline@2x.png"},
};

const QString hintCountKey = QStringLiteral("dialogNetwork/noticeCount");
// The hint bubble shows on this many first hides of the home dialog over the program's life.
constexpr int hintShowings = 5;
constexpr int networkIconSize = 16;

} // namespace

void MainWindow::showLoginState(DialogNetwork::NetworkStatus status)
{
    // The close sequence's waits may deliver a late state: the bar is being taken down.
    if (closing)
        return;
    setHomeNetworkStatus(status);
    const TLoginLook& look = loginLooks[status];
    QToolButton* button = commandBars.network;
    if (!button)
        return;
    const QString tip = AppContext::instance().messageText(9100);
    button->setIcon(QIcon(QString::fromLatin1(look.icon)));
    button->setToolTip(tip);
    button->setStatusTip(tip);
    button->setIconSize(QSize(networkIconSize, networkIconSize));
    button->setProperty("LoginStatus", QString::fromLatin1(look.status));
}

void MainWindow::onNetworkLoggedIn()
{
    showLoginState(DialogNetwork::LoggedIn);
}

void MainWindow::onNetworkLoggedOut()
{
    showLoginState(DialogNetwork::LoggedOut);
}

void MainWindow::onNetworkOffline()
{
    showLoginState(DialogNetwork::Offline);
}

void MainWindow::onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status)
{
    if (closing)
        return;
    const int shown = settings().value(hintCountKey, 0).toInt();
    if (shown >= hintShowings)
        return;
    QTextDocument hint;
    hint.setDefaultStyleSheet(QStringLiteral("div {font-size: large;}"));
    hint.setHtml(QStringLiteral("<div><img src='%1' width='24'> &larr;%2</div>")
                     .arg(QString::fromLatin1(loginLooks[status].hintIcon),
                          AppContext::instance().messageText(10006).toHtmlEscaped()));
    QWhatsThis::showText(QPoint(0, 0), hint.toHtml(), commandBars.network);
    settings().setValue(hintCountKey, shown + 1);
}

// Shows the home dialog, brought to the front.
void MainWindow::onNetworkClicked()
{
    if (!isCommandAllowed(ActionId::CloudNetworkDialog, &MainWindow::onWindowMenu) || !homeDialog)
        return;
    if (homeDialog->isHidden())
        homeDialog->show();
    homeDialog->setWindowState((homeDialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    homeDialog->raise();
    homeDialog->activateWindow();
}

void MainWindow::recoverAutoSave(bool loggedIn)
{
    // The home dialog reports the login state after every check; the copies are offered once.
    if (closing || autoSaveRecovered_ || !central->autoSave)
        return;
    autoSaveRecovered_ = true;
    central->autoSave->recover(loggedIn);
}

bool MainWindow::requireSignUp()
{
    DialogRequireSignUp dialog(loginManager);
    return dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

bool MainWindow::requireSignUp(const QString& message1, const QString& message2)
{
    DialogRequireSignUp dialog(loginManager);
    dialog.setMessage1(message1);
    dialog.setMessage2(message2);
    return dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

bool MainWindow::createLinkCanvas(const TLinkCanvas& link)
{
    auto* canvas = new WidgetChild(this, this);
    if (!canvas->initDocument(link.width, link.height, link.dpi, link.layerKind)) {
        delete canvas;
        return false;
    }
    tolv::CMangaDocument& document = *canvas->canvas.document;
    document.checkerBG = link.transparent ? 1 : 0;
    if (!link.transparent) {
        document.background.a = 0xFF;
        document.background.r = uint8_t(link.background >> 16);
        document.background.g = uint8_t(link.background >> 8);
        document.background.b = uint8_t(link.background);
    }
    if (link.comicGuide) {
        tolv::TComicGuide& guide = document.comicGuide;
        guide.fitToDocument(document);
        guide.visible = 1;
        guide.present = 1;
        guide.spread = link.spread ? 1 : 0;
        guide.outerWidth = tolv::pixelToCm(link.outerWidth, link.dpi);
        guide.outerHeight = tolv::pixelToCm(link.outerHeight, link.dpi);
        guide.innerWidth = tolv::pixelToCm(link.innerWidth, link.dpi);
        guide.innerHeight = tolv::pixelToCm(link.innerHeight, link.dpi);
        guide.bleed = tolv::pixelToCm(link.bleed, link.dpi);
        guide.spineWidth = tolv::pixelToCm(link.spineWidth, link.dpi);
    }
    canvas->canvas.history->markSaved();
    addCanvas(canvas, QStringLiteral("Untitled"));
    return true;
}

bool MainWindow::openCloudArtwork(int kind, qint64 comicId, qint64 artworkId, int version)
{
    std::unique_ptr<Kesv::ImageBase> artwork;
    if (kind == int(TAppLinkArtwork::illustration)) {
        artwork = std::make_unique<Kesv::Illustration>(artworkId);
    } else if (kind == int(TAppLinkArtwork::comicItem)) {
        auto item = std::make_unique<Kesv::ComicItem>(artworkId);
        item->setParentId(comicId);
        artwork = std::move(item);
    } else {
        return false;
    }
    // A link without a version opens the latest one.
    return openCloudImage(artwork.get(), version > 0 ? version : -1) != nullptr;
}

bool MainWindow::installCloudMaterial(int type, qint64 materialId)
{
    if (type == int(Kesv::MaterialType::brush))
        return installCloudBrush(materialId);
    if (type != int(Kesv::MaterialType::item) && type != int(Kesv::MaterialType::tile)
        && type != int(Kesv::MaterialType::tone))
        return false;
    showMaterialDock(true);
    if (!panels_.materialPanel)
        return false;
    const AppContext& context = AppContext::instance();
    Kesv::Material material(type, materialId);
    KesvResourceFetchProxy fetch(&material);
    if (fetch.runProxyWithDialog(context.accountText(materialSettingsDownloadText)) != 1 || material.file().isNull())
        return false;
    KesvFileDownloadProxy download(&material.file(), tempFolderPath());
    if (download.runProxyWithDialog(context.accountText(materialFilesDownloadText)) != 1)
        return false;
    const QString path = material.file().localFilePath();
    if (path.isEmpty())
        return false;
    panels_.materialPanel->addMaterial(path, &material,
                                       WidgetMaterial::categoryForCloud(type, Kesv::MaterialList::none));
    // The library keeps its own copy.
    QFile::remove(path);
    return true;
}

bool MainWindow::installCloudBrush(qint64 materialId)
{
    WidgetBrushList* list = panels_.brushPanel ? panels_.brushPanel->list : nullptr;
    if (!list)
        return false;
    tolv::TBrushInfo brush;
    if (!DialogKesvBrushMaterialList::downloadBrush(materialId, brush, WidgetBrushList::scriptFolder(),
                                                    WidgetBrushList::tipFolder()))
        return false;
    // The new last entry becomes the active brush, and the list is saved with it.
    list->brushes.push_back(brush);
    list->finishAddedBrush();
    return true;
}

bool MainWindow::showLibraryPage(qint64 bookId, qint64 pageId)
{
    Kesv::KesvLibraries libraries;
    KesvLibraryProxy fetch(&libraries);
    if (fetch.runProxyWithDialog(AppContext::instance().messageText(libraryLoadingText)) != 1)
        return false;
    bool shown = false;
    for (const Kesv::KesvLibraryBook& book : libraries.books()) {
        if (book.id() != bookId)
            continue;
        for (const Kesv::KesvLibraryPage& page : book.pages()) {
            if (page.id() != pageId)
                continue;
            DialogKesvLibraryPageDetail detail(&page);
            runKesvLibraryDialog(detail);
            shown = true;
            break;
        }
    }
    return shown;
}
