#include "ui/shell/main_window.h"

#include <QDockWidget>
#include <QFile>
#include <QMdiSubWindow>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/panels/widget_reference.h"
#include "ui/panels/widget_reference_main.h"
#include "ui/project/dialog_project.h"

namespace {

WidgetChild* canvasOf(QMdiSubWindow* window)
{
    return qobject_cast<WidgetChild*>(window->widget());
}

} // namespace

void MainWindow::onArtworkDetailClicked()
{
    cloudDocuments_.onArtworkDetailClicked();
}

void MainWindow::onVersionsClicked()
{
    cloudDocuments_.onVersionsClicked();
}

void MainWindow::onPublishClicked()
{
    cloudDocuments_.onPublishClicked();
}

bool MainWindow::cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep)
{
    return isCommandAllowed(action, windowMenuStep ? &MainWindow::onWindowMenu : nullptr);
}

void MainWindow::publishOpenProject(qint64 projectId)
{
    const Kesv::ImageContainerBase* project = projectWindow ? projectWindow->project() : nullptr;
    if (project && project->id() == projectId)
        projectWindow->publishProject();
}

WidgetChild* MainWindow::openCloudImage(Kesv::ArtworkBase* artwork, int version)
{
    if (!artwork)
        return nullptr;
    int match = 0;
    if (QMdiSubWindow* open = findCloudCanvas(artwork->id(), version, &match)) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Question;
        box.text = match == 1 ? context.artworkInfoText(2042).arg(version) : context.artworkInfoText(2041);
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(box) == QMessageBox::Cancel) {
            central->mdiArea->setActiveSubWindow(open);
            return nullptr;
        }
    }
    const TCloudDocument document = downloadCloudVersion(*artwork, version);
    if (document.noVersion)
        return newCanvasOfVersionlessImage(*artwork);
    if (document.path.isEmpty())
        return nullptr;
    // The download is only the way in: the new canvas holds the document, linked to its artwork.
    const QList<QMdiSubWindow*> before = central->mdiArea->subWindowList();
    const bool opened = openDocumentPath(document.path, false, true);
    QFile::remove(document.path);
    WidgetChild* child = nullptr;
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        if (opened && !before.contains(window))
            child = canvasOf(window);
    }
    if (!child) {
        showCloudInformation(QString(), AppContext::instance().artworkInfoText(2037), QString());
        return nullptr;
    }
    if (auto* image = dynamic_cast<Kesv::ImageBase*>(artwork))
        child->setCloudImage(image, document.version, true);
    offerDraftConversion(child, *artwork, document.contentType);
    return child;
}

namespace {

enum class DraftText { title = 4005, question = 4006 };

} // namespace

void MainWindow::offerDraftConversion(WidgetChild* child, const Kesv::ArtworkBase& artwork, const QString& contentType)
{
    // Only a draft page opened as a page of the open comic project is offered the project's page.
    const auto* item = dynamic_cast<const Kesv::ComicItem*>(&artwork);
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
        child->convertFromDraft(*comic);
}

WidgetChild* MainWindow::newCanvasOfVersionlessImage(Kesv::ArtworkBase& artwork)
{
    auto* image = dynamic_cast<Kesv::ImageBase*>(&artwork);
    if (!image)
        return nullptr;
    const AppContext& context = AppContext::instance();
    showCloudInformation(QString(), context.artworkInfoText(2015), context.artworkInfoText(2016));
    // The user sizes the first canvas as any new one; it is linked to the image without a version, so
    // that its first cloud save makes version 1.
    const QList<QMdiSubWindow*> before = central->mdiArea->subWindowList();
    onFileNew();
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        if (!before.contains(window)) {
            if (WidgetChild* child = canvasOf(window)) {
                child->setCloudImage(image, -1, true);
                return child;
            }
        }
    }
    return nullptr;
}

TCloudDocument MainWindow::downloadCloudVersion(Kesv::ArtworkBase& artwork, int version)
{
    const TImageOpenDialog& download = cloudArtworkDialogs().imageOpen;
    return download ? download(this, artwork, version) : TCloudDocument();
}

void MainWindow::openCloudReference(Kesv::ImageBase& image, int version)
{
    if (!panels_.referencePanel)
        return;
    panels_.referenceDock->show();
    panels_.referencePanel->view->openCloudImage(image, version);
}

QMdiSubWindow* MainWindow::findCloudCanvas(qint64 artworkId, int version, int* match) const
{
    *match = 0;
    QMdiSubWindow* candidate = nullptr;
    int highest = -1;
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (!canvas || canvas->canvas.document->artworkId != artworkId)
            continue;
        const int canvasVersion = canvas->canvas.document->parentVersion;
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

bool MainWindow::closeCanvasesWhere(const std::function<bool(const tolv::CMangaDocument&)>& chosen)
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (!canvas || !chosen(*canvas->canvas.document))
            continue;
        central->mdiArea->setActiveSubWindow(window);
        if (!window->close())
            return false;
    }
    return true;
}

bool MainWindow::closeCanvasesOfArtwork(qint64 artworkId)
{
    return closeCanvasesWhere(
        [artworkId](const tolv::CMangaDocument& document) { return document.artworkId == artworkId; });
}

bool MainWindow::closeProjectAndCloudCanvases()
{
    if (projectWindow && !projectWindow->closeProject())
        return false;
    return closeCanvasesWhere([](const tolv::CMangaDocument& document) { return document.artworkId > 0; });
}

bool MainWindow::closeCanvasesOfProjectItem(qint64 itemId)
{
    return closeCanvasesWhere(
        [itemId](const tolv::CMangaDocument& document) { return document.parentArtworkId == itemId; });
}

bool MainWindow::hasChangedCanvasOfProjectItem(qint64 itemId) const
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        const WidgetChild* canvas = canvasOf(window);
        if (canvas && canvas->canvas.document->parentArtworkId == itemId && canvas->hasUnsavedChanges())
            return true;
    }
    return false;
}

void MainWindow::refreshCanvasesOfArtwork(const Kesv::ArtworkBase& artwork)
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        WidgetChild* canvas = canvasOf(window);
        if (canvas && canvas->cloudImage && canvas->cloudImage->id() == artwork.id())
            canvas->refreshKesvImage();
    }
}
