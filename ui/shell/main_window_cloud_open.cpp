/*
 * Opens cloud artworks and creates cloud projects from the File menu. Each command first passes
 * isCommandAllowed and the sign-in check, then runs a dialog, and what the dialog returns decides
 * the next step: an image opens as a canvas or as a reference, a draft asks how to open it, and
 * other containers open as a project. New projects, empty or copied from a draft, go through
 * createCloudProject. installArtworkListHooks ties the shared artwork dialogs to this window.
 */
#include "ui/shell/main_window.h"

#include <QDialog>

#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_kesv_image_container_create_progress.h"
#include "ui/cloud/dialog_kesv_select_draft_open.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/common/widget_front.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/panels/widget_reference.h"
#include "ui/panels/widget_reference_main.h"
#include "ui/project/dialog_project.h"

namespace {

// Copying a draft into a new project takes the moderator role on it.
constexpr int forkDraftRole = 3;

} // namespace

void MainWindow::onFileOpenCloud()
{
    if (!isCommandAllowed(ActionId::FileOpenCloud, &MainWindow::onFileMenu))
        return;
    if (!session_.signedInOrPrompted())
        return;
    const TArtworkListDialog& list = cloudArtworkDialogs().artworkList;
    if (!list)
        return;
    const TArtworkListChoice choice = list(this, 0, true);
    // The order of the casts matters: a draft comic is an image container too, so with the
    // container test first the user would never be asked how to open it. A choice without an
    // artwork fails all three casts and nothing happens. The cast pointers are borrowed from
    // choice, which lives until the function returns.
    if (auto* image = dynamic_cast<Kesv::ImageBase*>(choice.artwork.get())) {
        if (choice.asReference) {
            openCloudReference(*image, choice.version);
            return;
        }
        if (openCloudImage(image, choice.version) && choice.unreadAnnotations > 0)
            StartAnnotationMode();
    } else if (auto* draft = dynamic_cast<Kesv::DraftComic*>(choice.artwork.get())) {
        openDraftComic(*draft);
    } else if (auto* book = dynamic_cast<Kesv::ImageContainerBase*>(choice.artwork.get())) {
        openProjectNoWait(book);
    }
}

void MainWindow::openDraftComic(Kesv::DraftComic& draft)
{
    DialogKesvSelectDraftOpen choice;
    choice.setForkDisabled(!draft.hasPermission(forkDraftRole));
    if (runCloudDialog(choice) != QDialog::Accepted)
        return;
    switch (choice.openMode()) {
    case DialogKesvSelectDraftOpen::fork:
        createCloudProject(&draft);
        break;
    case DialogKesvSelectDraftOpen::preview:
        showCloudBook(draft);
        break;
    default:
        // Any mode other than fork and preview opens the draft itself as a project.
        openProjectNoWait(&draft);
        break;
    }
}

void MainWindow::onFileNewProject()
{
    if (!isCommandAllowed(ActionId::FileNewProject, &MainWindow::onFileMenu))
        return;
    // An open project ends the command before the sign-in prompt can appear.
    if (isProjectOpen() || !session_.signedInOrPrompted())
        return;
    createCloudProject(nullptr);
}

void MainWindow::onFileNewProjectFromLocalImage()
{
    if (!isCommandAllowed(ActionId::FileNewProjectFromLocalImage, &MainWindow::onFileMenu))
        return;
    if (isProjectOpen() || !session_.signedInOrPrompted())
        return;
    DialogComicItemImport dialog(nullptr, this);
    if (runCloudDialog(dialog) == QDialog::Accepted && dialog.comic() && projectWindow)
        projectWindow->openProject(dialog.comic(), true, true);
}

// Creates a project as a copy of copySource, or a new one when it is null. Both dialogs work on
// the same local project object: the form gets it first, and the progress dialog takes it on only
// after the form was accepted.
void MainWindow::createCloudProject(Kesv::ImageContainerBase* copySource)
{
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, copySource);
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    // A copy creates the project alone; a new one its first pages and cover too.
    DialogKesvImageContainerCreateProgress progress(&project, copySource ? 0 : form.initialPageCount,
                                                    copySource ? false : form.createsCoverPage);
    if (runCloudDialog(progress) == QDialog::Accepted && projectWindow)
        projectWindow->openProject(&project, !copySource, true);
}

void MainWindow::showCloudBook(const Kesv::BookBase& book)
{
    // The view owns a clone, so the caller's book may go away while the view stays open.
    auto* view = new DialogKesvBookView(std::unique_ptr<Kesv::BookBase>(book.clone()), this);
    view->openAsReference = [this](const QImage& face) { showFaceInReference(face); };
    bringWidgetToFront(view);
}

void MainWindow::showFaceInReference(const QImage& face)
{
    if (!panels_.referencePanel)
        return;
    // The window command is used only while the dock is hidden; a visible dock just gets the new
    // image.
    if (panels_.referenceDock->isHidden())
        onWindowReference();
    panels_.referencePanel->view->setImage(face);
}

// The dialogs object is shared and its hooks hold this window's pointer, so they have to be
// removed before the window is destroyed.
void MainWindow::installArtworkListHooks(bool install)
{
    TCloudArtworkDialogs& dialogs = cloudArtworkDialogs();
    if (!install) {
        dialogs.bookPreview = nullptr;
        dialogs.artworkChanged = nullptr;
        return;
    }
    dialogs.bookPreview = [this](const Kesv::BookBase& book) { showCloudBook(book); };
    dialogs.artworkChanged = [this](const Kesv::ArtworkBase& artwork) { refreshCanvasesOfArtwork(artwork); };
}
