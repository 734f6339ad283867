#include "ui/commandgroups/cloud_document_commands.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/commands/cloud_document_window.h"
#include "ui/commands/cloud_project_window.h"
#include "ui/commands/command_window.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

// The canvases linked to cloud artworks: a version opened as a canvas, and the canvases of an artwork or
// a project item found, fetched again or closed.

namespace {

WidgetChild* canvasOf(QMdiSubWindow* window)
{
    return qobject_cast<WidgetChild*>(window->widget());
}

enum class DraftText { title = 4005, question = 4006 };
enum class OpenImageText {
    initialVersion = 2015,
    creatingInitialVersion = 2016,
    cannotOpen = 2037,
    otherVersionOpen = 2041,
    versionOpen = 2042,
};

} // namespace

WidgetChild* CloudDocumentCommands::openCloudImage(Kesv::ArtworkBase* artwork, int version)
{
    if (!artwork)
        return nullptr;
    int match = 0;
    if (QMdiSubWindow* open = findCloudCanvas(artwork->id(), version, &match)) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Question;
        box.text = match == 1 ? context.artworkInfoText(int(OpenImageText::versionOpen)).arg(version)
                              : context.artworkInfoText(int(OpenImageText::otherVersionOpen));
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(box) == QMessageBox::Cancel) {
            window_.canvasArea()->mdiArea->setActiveSubWindow(open);
            return nullptr;
        }
    }
    const TCloudDocument document = downloadCloudVersion(*artwork, version);
    if (document.noVersion)
        return newCanvasOfVersionlessImage(*artwork);
    if (document.path.isEmpty())
        return nullptr;
    // The download is only the way in: the new canvas holds the document, linked to its artwork.
    const QList<QMdiSubWindow*> before = window_.canvasArea()->mdiArea->subWindowList();
    const bool opened = files_.openDocumentPath(document.path, false, true);
    QFile::remove(document.path);
    WidgetChild* child = nullptr;
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        if (opened && !before.contains(window))
            child = canvasOf(window);
    }
    if (!child) {
        showCloudInformation(QString(), AppContext::instance().artworkInfoText(int(OpenImageText::cannotOpen)),
                             QString());
        return nullptr;
    }
    if (auto* image = dynamic_cast<Kesv::ImageBase*>(artwork))
        child->cloud().setCloudImage(image, document.version, true);
    offerDraftConversion(child, *artwork, document.contentType);
    return child;
}

void CloudDocumentCommands::offerDraftConversion(WidgetChild* child, const Kesv::ArtworkBase& artwork,
                                                 const QString& contentType)
{
    // Only a draft page opened as a page of the open comic project is offered the project's page.
    const auto* item = dynamic_cast<const Kesv::ComicItem*>(&artwork);
    const DialogProject* projectWindow = project_.cloudProjectWindow();
    const auto* comic = dynamic_cast<const Kesv::Comic*>(projectWindow ? projectWindow->project() : nullptr);
    if (!item || !comic || !item->isLoaded() || !comic->isLoaded() || comic->id() != item->parentId()
        || contentType != QLatin1String("image/vnd.kestrova.draftcomicitem"))
        return;
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Information;
    box.title = context.comicProjectText(int(DraftText::title));
    box.text = context.comicProjectText(int(DraftText::question));
    box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (showCanvasBox(box) == QMessageBox::Ok)
        child->cloud().convertFromDraft(*comic);
}

WidgetChild* CloudDocumentCommands::newCanvasOfVersionlessImage(Kesv::ArtworkBase& artwork)
{
    auto* image = dynamic_cast<Kesv::ImageBase*>(&artwork);
    if (!image)
        return nullptr;
    const AppContext& context = AppContext::instance();
    showCloudInformation(QString(), context.artworkInfoText(int(OpenImageText::initialVersion)),
                         context.artworkInfoText(int(OpenImageText::creatingInitialVersion)));
    // The user sizes the first canvas as any new one; it is linked to the image without a version, so
    // that its first cloud save makes version 1.
    const QList<QMdiSubWindow*> before = window_.canvasArea()->mdiArea->subWindowList();
    cloud_.onFileNew();
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        if (!before.contains(window)) {
            if (WidgetChild* child = canvasOf(window)) {
                child->cloud().setCloudImage(image, -1, true);
                return child;
            }
        }
    }
    return nullptr;
}

TCloudDocument CloudDocumentCommands::downloadCloudVersion(Kesv::ArtworkBase& artwork, int version)
{
    const TImageOpenDialog& download = cloudArtworkDialogs().imageOpen;
    return download ? download(window_.commandParent(), artwork, version) : TCloudDocument();
}

QMdiSubWindow* CloudDocumentCommands::findCloudCanvas(qint64 artworkId, int version, int* match) const
{
    *match = 0;
    QMdiSubWindow* candidate = nullptr;
    int highest = -1;
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (!canvas || canvas->document().artworkId != artworkId)
            continue;
        const int canvasVersion = canvas->document().parentVersion;
        if (canvasVersion == version) {
            *match = 1;
            return window;
        }
        if (canvasVersion >= highest) {
            highest = canvasVersion;
            *match = 2;
            candidate = window;
        }
    }
    return candidate;
}

bool CloudDocumentCommands::closeCanvasesWhere(const std::function<bool(const tolv::CMangaDocument&)>& chosen)
{
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (!canvas || !chosen(canvas->document()))
            continue;
        window_.canvasArea()->mdiArea->setActiveSubWindow(window);
        if (!window->close())
            return false;
    }
    return true;
}

bool CloudDocumentCommands::closeCanvasesOfArtwork(qint64 artworkId)
{
    return closeCanvasesWhere(
        [artworkId](const tolv::CMangaDocument& document) { return document.artworkId == artworkId; });
}

bool CloudDocumentCommands::closeProjectAndCloudCanvases()
{
    DialogProject* projectWindow = project_.cloudProjectWindow();
    if (projectWindow && !projectWindow->closeProject())
        return false;
    return closeCanvasesWhere([](const tolv::CMangaDocument& document) { return document.artworkId > 0; });
}

bool CloudDocumentCommands::closeCanvasesOfProjectItem(qint64 itemId)
{
    return closeCanvasesWhere(
        [itemId](const tolv::CMangaDocument& document) { return document.parentArtworkId == itemId; });
}

bool CloudDocumentCommands::hasChangedCanvasOfProjectItem(qint64 itemId) const
{
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (canvas && canvas->document().parentArtworkId == itemId && canvas->hasUnsavedChanges())
            return true;
    }
    return false;
}

void CloudDocumentCommands::refreshCanvasesOfArtwork(const Kesv::ArtworkBase& artwork)
{
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        WidgetChild* canvas = canvasOf(window);
        if (canvas && canvas->cloudImage && canvas->cloudImage->id() == artwork.id())
            canvas->cloud().refreshKesvImage();
    }
}

WidgetChild* CloudDocumentCommands::findCanvasOfArtwork(qint64 artworkId, int version, int& match) const
{
    match = int(DialogProject::CanvasMatch::none);
    WidgetChild* newest = nullptr;
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        auto* canvas = qobject_cast<WidgetChild*>(window->widget());
        if (!canvas || canvas->document().artworkId != artworkId)
            continue;
        if (canvas->document().version == version) {
            match = int(DialogProject::CanvasMatch::sameVersion);
            return canvas;
        }
        if (!newest || canvas->document().version > newest->document().version)
            newest = canvas;
    }
    if (newest)
        match = int(DialogProject::CanvasMatch::otherVersion);
    return newest;
}
