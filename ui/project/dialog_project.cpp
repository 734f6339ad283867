/*
 * Keeps one cloud project open in a window: it loads the project, then its pages, and enables the
 * commands that the user's role allows. A load runs from loadProject through
 * onFetchContainerFinished to onItemListEnded, and its end is announced by projectLoadFinished,
 * which a waiting openProject listens for. Commands are switched off when a fetch starts and come
 * back when it ends. project_ is null while nothing is open, so the callbacks test it before they
 * touch the project. closeProject stops the loads before it releases what they use, and
 * publishProject checks type, role and unsaved canvases before it sends anything.
 */
#include "ui/project/dialog_project.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "app/app_context.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_web_publish.h"
#include "ui/project/project_tile.h"

namespace {

// Held as int because the project's type() is compared as a plain number.
constexpr int comicArtworkType = int(Kesv::ArtworkType::comic);
constexpr int draftComicArtworkType = int(Kesv::ArtworkType::draftComic);
// The widest cloud canvas; a spread cover wider than this cannot be combined.
constexpr int kesvMaxCanvasSide = 20000;
// The ids up to onlyOneProjectText are looked up with comicProjectText.
constexpr int projectWindowTitleText = 0;
constexpr int projectTitleText = 1;
constexpr int onlyOneProjectText = 100;
constexpr const char* unreadBadgeIcon = ":/images/icon_annotation_has_unread.png";
// The posting site's categories of a published comic and of a published draft.
constexpr const char* comicPostCategory = "07";
constexpr const char* draftComicPostCategory = "10";
// The publish call of the posting site's current form.
constexpr const char* publishVersion = "v20191213";
// The ids from here to publishingText belong to cloudGalleryText, while openPostingSiteText
// belongs to messageText; a number passed to the wrong lookup would name a different text.
constexpr int publishRefusedTitleText = 2000;
constexpr int publishTypeRefusedText = 2002;
constexpr int publishOwnerOnlyText = 2003;
constexpr int publishUnsavedTitleText = 2004;
constexpr int publishUnsavedText = 2005;
constexpr int publishingText = 105;
constexpr int openPostingSiteText = 10141;

// The refusals share one title, so the caller passes only the id of the reason.
void showPublishRefusal(int textId)
{
    const AppContext& context = AppContext::instance();
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(context.cloudGalleryText(publishRefusedTitleText));
    box.setText(context.cloudGalleryText(textId));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
}

} // namespace

DialogProject::DialogProject(QWidget* parent) : DialogWithThumbnail(parent)
{
    setupUi();
    badge_ = readProjectThumbnail(QLatin1String(unreadBadgeIcon));
    connect(selection, &QItemSelectionModel::currentChanged, this, &DialogProject::selectItem);
    // The query reads project_ when it is run, not when it is set, so it serves whichever project
    // is open. The list may therefore be refreshed only while project_ is set.
    itemList_.setQuery([this] { return Kesv::newItemList(*project_); });
    connect(&itemList_, &KesvPagedList::pageShown, this, &DialogProject::onItemListEnded);
    // A failed page list still goes through onItemListEnded after its message; otherwise the
    // commands would stay disabled and a waiting openProject would not return.
    connect(&itemList_, &KesvPagedList::failed, this, [this](const KesvApiError& error) {
        error.showApiError(false);
        onItemListEnded();
    });
    connect(thumbnailLoader, &ThumbnailLoader::thumbnailDelayLoaded, this, &DialogProject::onThumbnailDelayLoaded);
    connect(sliderGridSize, &QSlider::valueChanged, this, &DialogProject::resizeGrid);
    connect(buttonAddItem, &QToolButton::clicked, this, &DialogProject::addItem);
    connect(buttonRemoveItem, &QToolButton::clicked, this, &DialogProject::removeItem);
    connect(buttonOpenItem, &QToolButton::clicked, this, &DialogProject::openItem);
    connect(buttonOpenAsReference, &QToolButton::clicked, this, &DialogProject::openAsReference);
    connect(buttonShowItemDetail, &QToolButton::clicked, this, &DialogProject::showItemDetail);
    connect(buttonShowItemVersions, &QToolButton::clicked, this, &DialogProject::showItemVersions);
    connect(grid, &QListView::doubleClicked, this, &DialogProject::openItem);
    connect(grid, &QListView::customContextMenuRequested, this, &DialogProject::showContextMenuForItem);
    connect(buttonReorderFirst, &QToolButton::clicked, this, &DialogProject::reorderItemToFirst);
    connect(buttonReorderPrev, &QToolButton::clicked, this, &DialogProject::reorderItemToPrev);
    connect(buttonReorderNext, &QToolButton::clicked, this, &DialogProject::reorderItemToNext);
    connect(buttonReorderLast, &QToolButton::clicked, this, &DialogProject::reorderItemToLast);
    connect(buttonClose, &QPushButton::clicked, this, &DialogProject::closeProject);
    connect(buttonReload, &QPushButton::clicked, this, &DialogProject::loadProject);
    connect(buttonPublish, &QPushButton::clicked, this, &DialogProject::publishProject);
    connect(buttonCreateSpreadCover, &QPushButton::clicked, this, &DialogProject::onCreateSpreadCoverClicked);
    connectProjectCommands();
    connect(buttonHide, &QPushButton::clicked, this, &QWidget::hide);
}

DialogProject::~DialogProject()
{
    // A fetch still running must not reach a window that is going.
    abortLoads();
    abortLoaders();
}

// Covers the project fetch and the page list; thumbnails are stopped separately by abortLoaders.
// closeProject emits projectLoadFinished itself after calling this, so that a waiting openProject
// is released.
void DialogProject::abortLoads()
{
    runningFetch_.drop();
    itemList_.cancel();
}

void DialogProject::setLoadCommandsEnabled(bool enabled)
{
    // The element type is spelled out because the grid and the buttons are of different classes.
    // buttonHide is not in the list, so the window can still be hidden during a load.
    for (QWidget* widget : std::initializer_list<QWidget*>{grid, buttonClose, buttonReload, buttonShowContainerDetail,
                                                           buttonPreview, buttonPublish, buttonCreateSpreadCover})
        widget->setEnabled(enabled);
}

// Of these buttons enableProjectCommandsByPermission turns on only buttonAddItem, since the others
// act on a page.
void DialogProject::setPageCommandsEnabled(bool enabled)
{
    for (QToolButton* button :
         {buttonAddItem, buttonRemoveItem, buttonShowItemDetail, buttonShowItemVersions, buttonOpenItem,
          buttonOpenAsReference, buttonReorderFirst, buttonReorderPrev, buttonReorderNext, buttonReorderLast})
        button->setEnabled(enabled);
}

// Opens a copy of the given project, loads it and brings the window to the front. Unless noWait is
// set, it returns only after the load has ended, while events keep running in a local loop. A
// second project is refused with a message, and a null one is ignored.
void DialogProject::openProject(Kesv::ImageContainerBase* project, bool, bool noWait)
{
    if (project_) {
        QMessageBox box;
        box.setText(AppContext::instance().comicProjectText(onlyOneProjectText));
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
        return;
    }
    if (!project)
        return;
    project_.reset(project->clone());
    QEventLoop loop;
    connect(this, &DialogProject::projectLoadFinished, &loop, &QEventLoop::quit);
    // A project already read from the service is not fetched again: only its pages are.
    if (project_->isLoaded())
        onFetchContainerFinished(nullptr);
    else
        loadProject();
    // The load may already have ended inside the calls above, with projectLoadFinished emitted
    // before the loop ran. That quit has no effect on a loop not yet started, so exec without this
    // test would wait for a signal that had already passed.
    if (!noWait && (runningFetch_.running() || itemList_.busy()))
        loop.exec();
    // A close while the load was waited for leaves nothing to show.
    const bool comic = project_ && project_->type() == comicArtworkType;
    // A draft comic does not count here: its type differs from comicArtworkType, so both buttons
    // stay hidden.
    buttonImportFiles->setVisible(comic);
    buttonExportAllPages->setVisible(comic);
    show();
    // Clears only the minimized bit, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void DialogProject::loadProject()
{
    // A second request during a load is dropped, which keeps one fetch and one page list running
    // at a time.
    if (!project_ || runningFetch_.running() || itemList_.busy())
        return;
    setLoadCommandsEnabled(false);
    setPageCommandsEnabled(false);
    const auto fetched = [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        onFetchContainerFinished(result.error());
    };
    // Nothing could be sent: the load ends at once.
    if (!runningFetch_.call<KesvEndpoint::ResourceFetch>(this, {project_.get()}, fetched))
        onFetchContainerFinished(nullptr);
}

// The first half of a load. A null error means the project can be used, and its pages are asked
// for next; projectLoadFinished then comes from onItemListEnded. On an error the pages are not
// requested and the signal is emitted here.
void DialogProject::onFetchContainerFinished(KesvApiError* error)
{
    if (!project_)
        return;
    if (error) {
        error->showApiError(false);
    } else {
        if (projectStatusChanged)
            projectStatusChanged(true);
        // Both values go into one arg call, so a place marker that happens to stand in the first
        // text is not replaced by the second.
        setWindowTitle(AppContext::instance()
                           .comicProjectText(projectTitleText)
                           .arg(Kesv::artworkTypeDisplayText(project_->type()), project_->title()));
        // Nothing went out: the load ends at once.
        if (!itemList_.refresh())
            onItemListEnded();
        return;
    }
    // After a failed fetch only these two come back, so the user can try again or leave, but not
    // work on a project that did not load.
    buttonClose->setEnabled(true);
    buttonReload->setEnabled(true);
    emit projectLoadFinished();
}

// The common end of the page list, reached after a page was shown, after a failure and when
// nothing was sent. Without records the grid is left as it was.
void DialogProject::onItemListEnded()
{
    if (!project_)
        return;
    // The project's commands follow its roles whether or not its pages came.
    enableProjectCommandsByPermission();
    if (itemList_.records())
        fillGrid(itemList_.takeRecords());
    emit projectLoadFinished();
}

// Needs an open project, which onItemListEnded has checked. Roles differ by command: publishing
// asks for the owner, adding a page for a moderator, importing and the spread cover for a writer,
// and exporting for an admin of a comic.
void DialogProject::enableProjectCommandsByPermission()
{
    grid->setEnabled(true);
    buttonClose->setEnabled(true);
    buttonPreview->setEnabled(true);
    buttonShowContainerDetail->setEnabled(true);
    buttonReload->setEnabled(true);
    buttonPublish->setEnabled(project_->hasPermission(Kesv::PermissionRole::owner));
    buttonAddItem->setEnabled(project_->hasPermission(Kesv::PermissionRole::moderator));
    buttonImportFiles->setEnabled(project_->hasPermission(Kesv::PermissionRole::writer));
    buttonExportAllPages->setEnabled(project_->hasPermission(Kesv::PermissionRole::admin)
                                     && project_->type() == comicArtworkType);
    // The cast gives null for a project that is not a Comic, and the test below stops there before
    // it reads the width. A cover 20000 pixels wide keeps the button enabled, one of 20001 does
    // not.
    const auto* comic = dynamic_cast<const Kesv::Comic*>(project_.get());
    buttonCreateSpreadCover->setEnabled(project_->hasPermission(Kesv::PermissionRole::writer) && comic
                                        && comic->coverWidthPx(true) <= kesvMaxCanvasSide);
}

// Returns true when no project is left open, also when there was none to begin with. False means
// that the canvases were not closed; the project and its pages are then untouched and the window
// is shown again.
bool DialogProject::closeProject()
{
    if (!project_)
        return true;
    hide();
    if (closeCanvasesOfProject && !closeCanvasesOfProject(project_->id())) {
        show();
        return false;
    }
    // Neither the project's fetches nor its thumbnails may reach the window once the project is gone.
    abortLoads();
    abortLoaders();
    // The id was needed for closing the canvases, so the project is released only after that and
    // after the loads have stopped.
    project_.reset();
    model->clear();
    items_.reset();
    decodedThumbnails_.clear();
    setLoadCommandsEnabled(false);
    setPageCommandsEnabled(false);
    // These two are not covered by the helpers above and have to be disabled on their own.
    buttonImportFiles->setEnabled(false);
    buttonExportAllPages->setEnabled(false);
    setWindowTitle(AppContext::instance().comicProjectText(projectWindowTitleText));
    if (projectStatusChanged)
        projectStatusChanged(false);
    // A load still waited for ends with the project.
    emit projectLoadFinished();
    return true;
}

void DialogProject::showEvent(QShowEvent* event)
{
    DialogWithThumbnail::showEvent(event);
    // The flag is cleared as it is read, so one request causes one reload, however often the
    // window is shown afterwards.
    if (std::exchange(reloadOnShow_, false))
        loadProject();
    if (visibilityChanged)
        visibilityChanged(true);
}

// Hiding only reports the change: the project stays open and a running load goes on.
void DialogProject::hideEvent(QHideEvent* event)
{
    DialogWithThumbnail::hideEvent(event);
    if (visibilityChanged)
        visibilityChanged(false);
}

// Sends the project to the posting site and then offers to open its page there. The checks run
// from type to role to unsaved canvases, and the first that fails ends the method before anything
// is sent.
void DialogProject::publishProject()
{
    if (!project_)
        return;
    const int type = project_->type();
    if (type != comicArtworkType && type != draftComicArtworkType) {
        showPublishRefusal(publishTypeRefusedText);
        return;
    }
    if (!project_->hasPermission(Kesv::PermissionRole::owner)) {
        showPublishRefusal(publishOwnerOnlyText);
        return;
    }
    const AppContext& context = AppContext::instance();
    // The hook is optional, and without it no question is asked. Unsaved work does not forbid
    // publishing: OK goes on, while Cancel is the default, so a stray Enter stops.
    if (hasUnsavedCanvasOfProject && hasUnsavedCanvasOfProject(project_->id())) {
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(context.cloudGalleryText(publishUnsavedTitleText));
        box.setText(context.cloudGalleryText(publishUnsavedText));
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        if (runCloudBox(box) != QMessageBox::Ok)
            return;
    }
    KesvArtworkPublishProxy proxy(project_.get());
    proxy.version = QLatin1String(publishVersion);
    proxy.withPublish = false;
    // A result other than 1 ends the method, so the offer to open the page appears only after a
    // successful call.
    if (proxy.runProxyWithDialog(context.cloudGalleryText(publishingText)) != 1)
        return;
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(context.messageText(openPostingSiteText));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (runCloudBox(box) != QMessageBox::Yes)
        return;
    // The type check at the top leaves two possibilities, so whatever is not a comic here is a
    // draft comic.
    const char* category = type == comicArtworkType ? comicPostCategory : draftComicPostCategory;
    // The content id comes from the proxy, so it can be read only after the publish call has run.
    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QLatin1String(category), proxy.contentId());
    openWebPage(page);
}
