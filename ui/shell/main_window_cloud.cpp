#include "ui/shell/main_window.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/app_context.h"

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/applink/app_link_host.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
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
    session_.build(dataFolder_, std::move(hooks));
}

void MainWindow::onNetworkLoggedIn()
{
    session_.showLoginState(DialogNetwork::LoggedIn);
}

void MainWindow::onNetworkLoggedOut()
{
    session_.showLoginState(DialogNetwork::LoggedOut);
}

void MainWindow::onNetworkOffline()
{
    session_.showLoginState(DialogNetwork::Offline);
}

void MainWindow::onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status)
{
    session_.onDialogNetworkFirstHidden(status);
}

void MainWindow::onNetworkClicked()
{
    if (isCommandAllowed(ActionId::CloudNetworkDialog, &MainWindow::onWindowMenu))
        session_.showHomeDialog();
}

void MainWindow::recoverAutoSave(bool loggedIn)
{
    session_.recoverAutoSave(loggedIn);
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
