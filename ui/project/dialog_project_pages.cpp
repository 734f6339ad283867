/*
 * Runs the commands on a project's pages: adding, removing, opening, showing details or versions,
 * and the context menu. Commands on an existing page work on a clone, because dialogs run in
 * between and a reload replaces the list that the original belongs to. Once a page is open in a
 * canvas, the window hides and loads the project again when that canvas reports a cloud save. The
 * callbacks called here may be unset, so each is tested before its call.
 */
#include <QListView>
#include <QMenu>
#include <QMessageBox>

#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_image_detail.h"
#include "ui/common/widget_front.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/project/dialog_kesv_image_item_add.h"
#include "ui/project/dialog_kesv_image_item_add_progress.h"
#include "ui/project/dialog_kesv_image_version_list.h"
#include "ui/project/dialog_project.h"

void DialogProject::addItem()
{
    if (!project_)
        return;
    // The form and the progress dialog work with this item through a plain pointer, so it is
    // declared before them and outlives both.
    const std::unique_ptr<Kesv::ImageItemBase> item = project_->newItem();
    if (!item)
        return;
    DialogKesvImageItemAdd form(project_.get(), item.get(), items_.get(), currentItem());
    form.chooseLocalFile = chooseLocalFile;
    form.canvasHost = canvasHost;
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    makeDescribedPage(form);
}

// Creates the page that an accepted form describes, then hides the window in favour of the new
// canvas. If the progress dialog is not accepted or yields no canvas, the window stays as it was.
void DialogProject::makeDescribedPage(DialogKesvImageItemAdd& form)
{
    const std::unique_ptr<DialogKesvImageItemAddProgressBase> progress(form.createProgressDialog());
    if (runCloudDialog(*progress) != QDialog::Accepted || !progress->resultCanvas())
        return;
    WidgetChild* canvas = progress->resultCanvas();
    // Connected before the save below starts, so that its signal cannot be missed; in that case
    // this connection is what brings the reload.
    connect(canvas, &WidgetChild::cloudFileSaved, this, &DialogProject::loadProjectLater);
    hide();
    const tolv::CMangaDocument& document = canvas->document();
    // Both sides must fit: one side over the limit is enough to skip the immediate save and reload
    // the project instead.
    const bool savable = document.width <= WidgetChild::maxCloudSide && document.height <= WidgetChild::maxCloudSide;
    // A local file becomes the page's first version at once; a page too large for a cloud save waits
    // for the user, as any other new page does.
    if (form.initialDataMode == DialogKesvImageItemAdd::dataFile && savable)
        canvas->cloud().saveToCloud();
    else
        loadProjectLater();
}

namespace {

enum class PageText {
    detail = 6,
    remove = 8,
    open = 9,
    toFront = 11,
    forward = 12,
    behind = 13,
    toLast = 14,
    deleting = 101
};
// These ids belong to the gallery texts: 101 here is another text than PageText::deleting, which
// is 101 among the project texts.
enum class RemoveQuestion { text = 101, informative = 102 };

QString pageText(PageText id)
{
    return AppContext::instance().comicProjectText(int(id));
}

} // namespace

// The caller owns the copy, which stays valid through a reload. It is null without a project or a
// current page.
std::unique_ptr<Kesv::BookItemBase> DialogProject::currentItemCopy() const
{
    const Kesv::BookItemBase* item = project_ ? currentItem() : nullptr;
    return std::unique_ptr<Kesv::BookItemBase>(item ? item->clone() : nullptr);
}

void DialogProject::followPageCanvas(WidgetChild* canvas)
{
    connect(canvas, &WidgetChild::cloudFileSaved, this, &DialogProject::loadProjectLater);
    hide();
}

// Asks, closes the page's canvases, then deletes. A cancelled question changes nothing, and the
// project is loaded again only after a successful deletion.
void DialogProject::removeItem()
{
    const std::unique_ptr<Kesv::BookItemBase> page = currentItemCopy();
    if (!page)
        return;
    const AppContext& context = AppContext::instance();
    QMessageBox ask;
    ask.setIcon(QMessageBox::Information);
    ask.setText(context.cloudGalleryText(int(RemoveQuestion::text)));
    ask.setInformativeText(context.cloudGalleryText(int(RemoveQuestion::informative)));
    ask.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Pressing Enter at once must not delete the page.
    ask.setDefaultButton(QMessageBox::Cancel);
    if (runCloudBox(ask) != QMessageBox::Ok)
        return;
    // The page's canvases go first: one whose changes the user keeps stops the removal, and the
    // window stays out of the way of that canvas.
    hide();
    // With no callback set there is nothing to close and the removal goes on.
    if (closeArtworkCanvases && !closeArtworkCanvases(page->id()))
        return;
    show();
    KesvResourceDeleteProxy remove(page.get());
    if (remove.runProxyWithDialog(pageText(PageText::deleting)) == 1)
        loadProject();
}

void DialogProject::openItem()
{
    const std::unique_ptr<Kesv::BookItemBase> page = currentItemCopy();
    if (!page || !openPageCanvas)
        return;
    // Passes version 0, where showItemVersions passes the number the user picked.
    WidgetChild* canvas = openPageCanvas(*page, 0);
    if (!canvas)
        return;
    // Comes after the null check, so the annotation mode starts only when a canvas did open.
    if (page->annotation().requesterNumberOfUnreadAnnotations() > 0 && startAnnotationMode)
        startAnnotationMode();
    followPageCanvas(canvas);
}

void DialogProject::openAsReference()
{
    if (!showInReference)
        return;
    const std::unique_ptr<Kesv::BookItemBase> page = currentItemCopy();
    // Unlike the other commands this one goes on without a page, handing over null and version 0.
    showInReference(page.get(), page ? page->latestVersion().versionNumber() : 0);
}

void DialogProject::showItemDetail()
{
    const std::unique_ptr<Kesv::BookItemBase> page = currentItemCopy();
    if (!page)
        return;
    DialogKesvImageDetail form(page.get());
    // The dialog's result is not used; isUpdated alone decides about the reload.
    runCloudDialog(form);
    bringWidgetToFront(this);
    if (form.isUpdated())
        loadProject();
}

// The accepted list leads to one of two ends: the chosen version goes to the reference view and
// this window stays, or it opens in a canvas and the window hides.
void DialogProject::showItemVersions()
{
    const std::unique_ptr<Kesv::BookItemBase> page = currentItemCopy();
    if (!page)
        return;
    DialogKesvImageVersionList versions(page.get());
    versions.versionListWidget()->setReferencePanel(referencePanel);
    versions.setWindowModality(Qt::ApplicationModal);
    if (runCloudDialog(versions) != QDialog::Accepted) {
        bringWidgetToFront(this);
        return;
    }
    if (versions.isOpenAsReferenceChosen()) {
        if (showInReference)
            showInReference(page.get(), versions.selectedVersionNumber());
        return;
    }
    if (WidgetChild* canvas = openPageCanvas ? openPageCanvas(*page, versions.selectedVersionNumber()) : nullptr)
        followPageCanvas(canvas);
}

// The caller owns the menu and should delete it after use; otherwise it lives as long as the
// dialog, its parent. Null means there is no current page.
QMenu* DialogProject::createItemContextMenu()
{
    const Kesv::BookItemBase* page = project_ ? currentItem() : nullptr;
    if (!page)
        return nullptr;
    // The menu asks for the role on the page itself; the tool bar's moves ask for it on the project.
    const bool moderator = page->hasPermission(Kesv::PermissionRole::moderator);
    auto* menu = new QMenu(QStringLiteral("Context menu"), this);
    const struct {
        PageText text;
        void (DialogProject::*slot)();
        bool enabled;
    } entries[] = {
        {PageText::open, &DialogProject::openItem, true},
        {PageText::toFront, &DialogProject::reorderItemToFirst, moderator},
        {PageText::forward, &DialogProject::reorderItemToPrev, moderator},
        {PageText::behind, &DialogProject::reorderItemToNext, moderator},
        {PageText::toLast, &DialogProject::reorderItemToLast, moderator},
        {PageText::remove, &DialogProject::removeItem, moderator},
        {PageText::detail, &DialogProject::showItemDetail, true},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(pageText(entry.text), this, entry.slot);
        action->setEnabled(entry.enabled);
    }
    return menu;
}

void DialogProject::showContextMenuForItem(const QPoint& pos)
{
    // exec blocks until the menu closes, so the menu can be destroyed at the end of this scope.
    const std::unique_ptr<QMenu> menu(createItemContextMenu());
    if (menu)
        menu->exec(grid->viewport()->mapToGlobal(pos));
}
