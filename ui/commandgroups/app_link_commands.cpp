/*
 * Carries out what an app link asks for: a new canvas, a cloud artwork, a brush or material to
 * install, or a library page to show. dispatchText hands the text to the dispatcher, which was
 * given this object as its host and can reach the other methods through IAppLinkHost.
 * buildDispatcher therefore has to run before the first dispatchText. The actions return false
 * when they were not carried out, and each download's result is checked before the next step uses
 * it.
 */
#include "ui/commandgroups/app_link_commands.h"

#include <QFile>

#include "app/app_context.h"
#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/command_window.h"
#include "ui/commands/sync_window.h"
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

namespace {

// Account texts of a material link's two waits: "Downloading Material Settings..." and, for every
// material kind, "Downloading Brush Materials...".
constexpr int materialSettingsDownloadText = 6004;
constexpr int materialFilesDownloadText = 5005;
// "Loading data.": the wait of a library link's index.
constexpr int libraryLoadingText = 50028;

} // namespace

bool AppLinkCommands::hasLinkWindow() const
{
    // The group lives as long as the window it was made for.
    return window_.commandParent() != nullptr;
}

LoginManager* AppLinkCommands::appLinkLoginManager() const
{
    return session_.loginManager();
}

bool AppLinkCommands::requireSignUp()
{
    return session_.requireSignUp();
}

bool AppLinkCommands::createLinkCanvas(const TLinkCanvas& link)
{
    auto* canvas = new WidgetChild(&window_.canvasHost(), window_.commandParent());
    // fill holds link by reference, so it must not be run after createLinkCanvas has returned.
    const auto fill = [&link](tolv::CMangaDocument& document) {
        document.checkerBG = link.transparent ? 1 : 0;
        if (!link.transparent) {
            // The colour is packed as 0xRRGGBB and each cast keeps the low eight bits: 0x336699
            // gives r 0x33, g 0x66 and b 0x99. Bits above those are dropped, and alpha is set to
            // opaque.
            document.background.a = 0xFF;
            document.background.r = uint8_t(link.background >> 16);
            document.background.g = uint8_t(link.background >> 8);
            document.background.b = uint8_t(link.background);
        }
        if (link.comicGuide) {
            tolv::TComicGuide& guide = document.comicGuide;
            // The fit comes first so that the link's own values, set after it, are the ones that
            // stay.
            guide.fitToDocument(document);
            guide.visible = 1;
            guide.present = 1;
            guide.spread = link.spread ? 1 : 0;
            // The link measures in pixels and the guide in centimetres: 3000 pixels at 300 dpi are
            // 10 inches, or 25.4 cm.
            guide.outerWidth = tolv::pixelToCm(link.outerWidth, link.dpi);
            guide.outerHeight = tolv::pixelToCm(link.outerHeight, link.dpi);
            guide.innerWidth = tolv::pixelToCm(link.innerWidth, link.dpi);
            guide.innerHeight = tolv::pixelToCm(link.innerHeight, link.dpi);
            guide.bleed = tolv::pixelToCm(link.bleed, link.dpi);
            guide.spineWidth = tolv::pixelToCm(link.spineWidth, link.dpi);
        }
        return true;
    };
    if (!canvas->initDocument(link.width, link.height, link.dpi, link.layerKind)
        || !canvas->setUpDocument(fill, WidgetChild::TSavePoint::saved)) {
        // A canvas whose setup failed is never added to the host, so it is deleted here.
        delete canvas;
        return false;
    }
    window_.canvasHost().addCanvas(canvas, QStringLiteral("Untitled"));
    return true;
}

bool AppLinkCommands::openCloudArtwork(int kind, qint64 comicId, qint64 artworkId, int version)
{
    // The record lives only for this call; openCloudImage is lent a raw pointer to it.
    std::unique_ptr<Kesv::ImageBase> artwork;
    if (kind == int(TAppLinkArtwork::illustration)) {
        artwork = std::make_unique<Kesv::Illustration>(artworkId);
    } else if (kind == int(TAppLinkArtwork::comicItem)) {
        // The parent is set while the pointer still has the ComicItem type, before the move into
        // the base pointer. An illustration makes no use of comicId.
        auto item = std::make_unique<Kesv::ComicItem>(artworkId);
        item->setParentId(comicId);
        artwork = std::move(item);
    } else {
        return false;
    }
    // A link without a version opens the latest one.
    return cloud_.openCloudImage(artwork.get(), version > 0 ? version : -1) != nullptr;
}

bool AppLinkCommands::installCloudMaterial(int type, qint64 materialId)
{
    if (type == int(Kesv::MaterialType::brush))
        return installCloudBrush(materialId);
    if (type != int(Kesv::MaterialType::item) && type != int(Kesv::MaterialType::tile)
        && type != int(Kesv::MaterialType::tone))
        return false;
    // The dock is asked for before materialPanel is read, so a panel set during that call is seen
    // by the test.
    sync_.showMaterialDock(true);
    if (!panels_.materialPanel)
        return false;
    const AppContext& context = AppContext::instance();
    Kesv::Material material(type, materialId);
    // The order matters: the fetch fills material, including the file record that the second
    // download works on. A result other than 1 or a null file ends the installation.
    KesvResourceFetchProxy fetch(&material);
    if (fetch.runProxyWithDialog(context.accountText(materialSettingsDownloadText)) != 1 || material.file().isNull())
        return false;
    KesvFileDownloadProxy download(&material.file(), tempFolderPath());
    if (download.runProxyWithDialog(context.accountText(materialFilesDownloadText)) != 1)
        return false;
    // The local path is read only after the download has succeeded, and an empty one counts as
    // failure.
    const QString path = material.file().localFilePath();
    if (path.isEmpty())
        return false;
    panels_.materialPanel->addMaterial(path, &material,
                                       WidgetMaterial::categoryForCloud(type, Kesv::MaterialList::none));
    // The library keeps its own copy.
    QFile::remove(path);
    return true;
}

bool AppLinkCommands::installCloudBrush(qint64 materialId)
{
    WidgetBrushList* list = panels_.brushPanel ? panels_.brushPanel->list : nullptr;
    if (!list)
        return false;
    tolv::TBrushInfo brush;
    // The brush's files go into the list's own script and tip folders. On failure the list stays
    // as it was.
    if (!DialogKesvBrushMaterialList::downloadBrush(materialId, brush, list->scriptFolder(), list->tipFolder()))
        return false;
    // The new last entry becomes the active brush, and the list is saved with it.
    list->brushes.push_back(brush);
    list->finishAddedBrush();
    return true;
}

bool AppLinkCommands::showLibraryPage(qint64 bookId, qint64 pageId)
{
    Kesv::KesvLibraries libraries;
    KesvLibraryProxy fetch(&libraries);
    if (fetch.runProxyWithDialog(AppContext::instance().messageText(libraryLoadingText)) != 1)
        return false;
    // Stays false when no book with bookId holds the page, so the caller learns that nothing was
    // shown.
    bool shown = false;
    for (const Kesv::KesvLibraryBook& book : libraries.books()) {
        if (book.id() != bookId)
            continue;
        for (const Kesv::KesvLibraryPage& page : book.pages()) {
            if (page.id() != pageId)
                continue;
            // The dialog holds a pointer to the loop's page, so it has to be finished before the
            // loop moves on.
            DialogKesvLibraryPageDetail detail(&page);
            runKesvLibraryDialog(detail);
            shown = true;
            break;
        }
    }
    return shown;
}

void AppLinkCommands::buildDispatcher(QObject* parent)
{
    // The dispatcher is given this object as its host, so the group must outlive any link the
    // dispatcher runs.
    dispatcher_ = new KesvCustomUrlSchemeDispathcer(this, parent);
}

bool AppLinkCommands::dispatchText(const QString& text)
{
    return dispatcher_->dispatchText(text);
}
