#include "ui/commandgroups/cloud_project_commands.h"

#include <QDialog>
#include <QDockWidget>
#include <QStyle>
#include <QToolButton>

#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_kesv_image_container_create_progress.h"
#include "ui/cloud/dialog_kesv_select_draft_open.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/commandgroups/annotation_commands.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/cloud_document_window.h"
#include "ui/commands/cloud_project_window.h"
#include "ui/commands/cloud_sign_in.h"
#include "ui/commands/command_window.h"
#include "ui/common/widget_front.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/project/dialog_project.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"

void CloudProjectCommands::onFileOpenCloud()
{
    if (!project_.cloudCommandAllowed(ActionId::FileOpenCloud))
        return;
    if (!signIn_.signedInOrPrompted())
        return;
    const TArtworkListDialog& list = cloudArtworkDialogs().artworkList;
    if (!list)
        return;
    const TArtworkListChoice choice = list(window_.commandParent(), 0, true);
    if (auto* image = dynamic_cast<Kesv::ImageBase*>(choice.artwork.get())) {
        if (choice.asReference) {
            panels_.openCloudReference(*image, choice.version);
            return;
        }
        if (documents_.openCloudImage(image, choice.version) && choice.unreadAnnotations > 0)
            annotations_.StartAnnotationMode();
    } else if (auto* draft = dynamic_cast<Kesv::DraftComic*>(choice.artwork.get())) {
        openDraftComic(*draft);
    } else if (auto* book = dynamic_cast<Kesv::ImageContainerBase*>(choice.artwork.get())) {
        review_.openProjectNoWait(book);
    }
}

void CloudProjectCommands::openDraftComic(Kesv::DraftComic& draft)
{
    DialogKesvSelectDraftOpen choice;
    choice.setForkDisabled(!draft.hasPermission(Kesv::PermissionRole::moderator));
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
        review_.openProjectNoWait(&draft);
        break;
    }
}

void CloudProjectCommands::onFileNewProject()
{
    if (!project_.cloudCommandAllowed(ActionId::FileNewProject))
        return;
    if (review_.isProjectOpen() || !signIn_.signedInOrPrompted())
        return;
    createCloudProject(nullptr);
}

void CloudProjectCommands::onFileNewProjectFromLocalImage()
{
    if (!project_.cloudCommandAllowed(ActionId::FileNewProjectFromLocalImage))
        return;
    if (review_.isProjectOpen() || !signIn_.signedInOrPrompted())
        return;
    DialogComicItemImport dialog(nullptr, window_.commandParent());
    DialogProject* projectWindow = project_.cloudProjectWindow();
    if (runCloudDialog(dialog) == QDialog::Accepted && dialog.comic() && projectWindow)
        projectWindow->openProject(dialog.comic(), true, true);
}

void CloudProjectCommands::createCloudProject(Kesv::ImageContainerBase* copySource)
{
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, copySource);
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    // A copy creates the project alone; a new one its first pages and cover too.
    DialogKesvImageContainerCreateProgress progress(&project, copySource ? 0 : form.initialPageCount,
                                                    copySource ? false : form.createsCoverPage);
    DialogProject* projectWindow = project_.cloudProjectWindow();
    if (runCloudDialog(progress) == QDialog::Accepted && projectWindow)
        projectWindow->openProject(&project, !copySource, true);
}

void CloudProjectCommands::showCloudBook(const Kesv::BookBase& book)
{
    auto* view = new DialogKesvBookView(std::unique_ptr<Kesv::BookBase>(book.clone()), window_.commandParent());
    view->openAsReference = [this](const QImage& face) { showFaceInReference(face); };
    bringWidgetToFront(view);
}

void CloudProjectCommands::showFaceInReference(const QImage& face)
{
    if (!panels_.referencePanel)
        return;
    if (panels_.referenceDock->isHidden())
        project_.onWindowReference();
    panels_.referencePanel->view->setImage(face);
}

void CloudProjectCommands::installArtworkListHooks(bool install)
{
    TCloudArtworkDialogs& dialogs = cloudArtworkDialogs();
    if (!install) {
        dialogs.bookPreview = nullptr;
        dialogs.artworkChanged = nullptr;
        return;
    }
    dialogs.bookPreview = [this](const Kesv::BookBase& book) { showCloudBook(book); };
    dialogs.artworkChanged = [this](const Kesv::ArtworkBase& artwork) { documents_.refreshCanvasesOfArtwork(artwork); };
}

void CloudProjectCommands::setProjectStatus(bool opened)
{
    QToolButton* button = commandBars_.project;
    if (!button)
        return;
    button->setProperty("ProjectStatus", opened ? QStringLiteral("opend") : QStringLiteral("closed"));
    // The style sheet colours the button by the property: it is read again only on a new polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void CloudProjectCommands::raiseProjectOrChoose()
{
    constexpr int comicType = 2;
    DialogProject* projectWindow = project_.cloudProjectWindow();
    if (review_.isProjectOpen()) {
        projectWindow->show();
        projectWindow->setWindowState((projectWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        projectWindow->raise();
        projectWindow->activateWindow();
    } else if (signIn_.signedInOrPrompted()) {
        const TArtworkListDialog& list = cloudArtworkDialogs().artworkList;
        std::unique_ptr<Kesv::ResourceBase> chosen =
            list ? list(window_.commandParent(), comicType, false).artwork : nullptr;
        if (auto* project = dynamic_cast<Kesv::ImageContainerBase*>(chosen.get()))
            review_.openProjectNoWait(project);
    }
    commandBars_.project->setChecked(review_.isProjectOpen());
}
