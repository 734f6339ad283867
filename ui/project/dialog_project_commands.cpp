// The project window's commands on the open project as a whole, beside publishing: the book preview, the
// settings form, importing local files as pages and exporting every page.
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/comicexport/comic_export_wizard.h"
#include "ui/common/widget_front.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/project/dialog_project.h"

namespace {

constexpr int updatingProjectText = 103;
constexpr int exportComicOnlyText = 4235;
constexpr int exportAdminOnlyText = 4236;

void showExportRefusal(int textId)
{
    QMessageBox box(QMessageBox::Warning, QString(), AppContext::instance().comicProjectText(textId), QMessageBox::Ok);
    runCloudBox(box);
}

} // namespace

void DialogProject::connectProjectCommands()
{
    connect(buttonPreview, &QPushButton::clicked, this, &DialogProject::previewProject);
    connect(buttonShowContainerDetail, &QPushButton::clicked, this, &DialogProject::showContainerDetail);
    connect(buttonImportFiles, &QPushButton::clicked, this, &DialogProject::onImportFilesClicked);
    connect(buttonExportAllPages, &QPushButton::clicked, this, &DialogProject::onExportAllPagesClicked);
}

void DialogProject::previewProject()
{
    const auto* book = dynamic_cast<const Kesv::BookBase*>(project_.get());
    if (!book)
        return;
    // The preview is modeless and keeps a copy of its own; the window stays as it is.
    auto* view = new DialogKesvBookView(std::unique_ptr<Kesv::BookBase>(book->clone()), this);
    view->openAsReference = showFaceInReference;
    // Closing the preview brings the window back, unless its project was closed meanwhile.
    connect(view, &QDialog::finished, this, [this] {
        if (isProjectOpen())
            bringWidgetToFront(this);
    });
    bringWidgetToFront(view);
}

void DialogProject::showContainerDetail()
{
    if (!project_)
        return;
    // The form edits a copy: a change the service refused leaves the window's project as it was read.
    const std::unique_ptr<Kesv::ImageContainerBase> edited(project_->clone());
    DialogProjectConfig form(edited.get(), nullptr);
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    std::unique_ptr<KesvApiProxy> update;
    if (project_->hasPermission(Kesv::PermissionRole::moderator))
        update = std::make_unique<KesvResourceUpdateProxy>(edited.get());
    else if (project_->hasPermission(Kesv::PermissionRole::writer))
        update = std::make_unique<KesvArtworkUpdateDescriptionProxy>(edited.get(), edited->description());
    if (update && update->runProxyWithDialog(AppContext::instance().comicProjectText(updatingProjectText)) == 1)
        loadProject();
}

void DialogProject::onImportFilesClicked()
{
    if (!project_)
        return;
    DialogComicItemImport import(project_.get());
    if (runCloudDialog(import) == QDialog::Accepted)
        loadProject();
}

void DialogProject::onExportAllPagesClicked()
{
    if (!project_)
        return;
    const auto* comic = dynamic_cast<const Kesv::Comic*>(project_.get());
    if (!comic || project_->type() != int(Kesv::ArtworkType::comic)) {
        showExportRefusal(exportComicOnlyText);
        return;
    }
    if (!project_->hasPermission(Kesv::PermissionRole::admin)) {
        showExportRefusal(exportAdminOnlyText);
        return;
    }
    if (!config)
        return;
    // Copies of the pages in the grid's order: the export outlives no grid refill.
    std::vector<std::unique_ptr<Kesv::ComicItem>> copies;
    std::vector<Kesv::ComicItem*> pages;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const auto* page = dynamic_cast<const Kesv::ComicItem*>(itemAt(model->index(row, 0)))) {
            copies.emplace_back(page->clone());
            pages.push_back(copies.back().get());
        }
    }
    exportComicProject(*comic, pages, *config, cloudDataFolder(), this);
}
