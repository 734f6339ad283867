/*
 * Holds one open cloud project in a window and takes it through load, reload, publish and close.
 * openProject() keeps a private clone, and both a project that is already loaded and a fetched one
 * end in finishContainerLoad(), which sets the buttons and emits projectLoadFinished().
 * runningFetch_ marks the one fetch whose answer counts; clearing it makes a late answer be
 * ignored. The callbacks for canvases and project status are optional and are tested before each
 * call.
 */
#include "ui/cloud/dialog_project.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <utility>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

constexpr int comicArtworkType = 2;
constexpr int draftComicArtworkType = 4;
constexpr int ownerRole = 5;
// The posting site's categories of a published comic and of a published draft.
constexpr const char* comicPostCategory = "07";
constexpr const char* draftComicPostCategory = "10";
// The publish call of the posting site's current form.
constexpr const char* publishVersion = "v20191213";
constexpr int publishRefusedTitleText = 2000;
constexpr int publishTypeRefusedText = 2002;
constexpr int publishOwnerOnlyText = 2003;
constexpr int publishUnsavedTitleText = 2004;
constexpr int publishUnsavedText = 2005;
constexpr int publishingText = 105;
// Looked up with messageText(), unlike the text ids above, which go to cloudGalleryText().
constexpr int openPostingSiteText = 10141;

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

DialogProject::DialogProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogProject"));
    resize(809, 600);
    model = new QStandardItemModel(this);
    grid = new QListView(this);
    grid->setObjectName(QStringLiteral("listView"));
    grid->setViewMode(QListView::IconMode);
    grid->setMovement(QListView::Static);
    grid->setResizeMode(QListView::Adjust);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setIconSize(QSize(120, 120));
    // A cell is 30 pixels taller than its icon, which leaves room for the caption below it.
    grid->setGridSize(QSize(120, 150));
    grid->setModel(model);
    const AppContext& context = AppContext::instance();
    auto* label = new QLabel(context.comicProjectText(2), this);
    label->setObjectName(QStringLiteral("label_project"));
    buttonClose = new QPushButton(context.comicProjectText(5), this);
    buttonClose->setObjectName(QStringLiteral("pushButton_closeContainer"));
    buttonReload = new QPushButton(QIcon(QStringLiteral(":/images/icons_reload.png")), QString(), this);
    buttonReload->setObjectName(QStringLiteral("pushButton_reloadContainer"));
    buttonReload->setToolTip(context.cloudGalleryText(1));
    buttonPublish = new QPushButton(context.cloudGalleryText(12), this);
    buttonPublish->setObjectName(QStringLiteral("pushButton_publishContainer"));
    auto* buttonHide = new QPushButton(context.comicProjectText(10), this);
    buttonHide->setObjectName(QStringLiteral("pushButton_hide"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(label);
    bottom->addWidget(buttonClose);
    bottom->addWidget(buttonReload);
    bottom->addStretch(1);
    bottom->addWidget(buttonPublish);
    bottom->addWidget(buttonHide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    setWindowTitle(context.comicProjectText(0));
    connect(buttonClose, &QPushButton::clicked, this, &DialogProject::closeProject);
    connect(buttonReload, &QPushButton::clicked, this, &DialogProject::loadProject);
    connect(buttonPublish, &QPushButton::clicked, this, &DialogProject::publishProject);
    connect(buttonHide, &QPushButton::clicked, this, &QWidget::hide);
    // No project is open yet, so there is nothing to close, reload or publish;
    // finishContainerLoad() turns the commands on.
    setCommandsEnabled(false);
}

DialogProject::~DialogProject()
{
    // A fetch still running must not reach a window that is going.
    if (KesvApiProxy* fetch = std::exchange(runningFetch_, nullptr))
        fetch->abort();
}

// The hide button is left out on purpose: the window can be put away even while a load has
// everything else disabled.
void DialogProject::setCommandsEnabled(bool enabled)
{
    grid->setEnabled(enabled);
    buttonClose->setEnabled(enabled);
    buttonReload->setEnabled(enabled);
    buttonPublish->setEnabled(enabled);
}

// Opens one project at a time: a second call shows a message and leaves the open project as it is.
// The second argument is not used. With noWait the window appears while the fetch may still be
// running; otherwise the call returns after the load has ended.
void DialogProject::openProject(Kesv::ImageContainerBase* project, bool, bool noWait)
{
    if (project_) {
        QMessageBox box;
        box.setText(AppContext::instance().comicProjectText(100));
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
        return;
    }
    if (!project)
        return;
    // The window owns this copy, so the caller's object may go away while the project stays open.
    project_.reset(project->clone());
    QEventLoop loop;
    // Connected before the load starts, so that the end of the load cannot slip by before the loop
    // is listening.
    connect(this, &DialogProject::projectLoadFinished, &loop, &QEventLoop::quit);
    // A project already read from the service is not fetched again.
    if (project_->isLoaded())
        finishContainerLoad(nullptr);
    else
        loadProject();
    // The test of runningFetch_ is essential: when the load has already ended, its quit signal
    // came before exec(), which a loop does not remember, and waiting now would block with nothing
    // left to end it.
    if (!noWait && runningFetch_)
        loop.exec();
    show();
    // show() alone leaves a minimized window minimized, so the flag is cleared while the others,
    // such as maximized, are kept.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void DialogProject::loadProject()
{
    // A second request during a fetch is dropped, which keeps to one fetch and one owner of
    // runningFetch_.
    if (!project_ || runningFetch_)
        return;
    setCommandsEnabled(false);
    auto* proxy = new KesvResourceFetchProxy(project_.get(), this);
    // Set before send(), because the slot compares against it and would ignore an answer that
    // arrives during the call.
    runningFetch_ = proxy;
    // The slot is named by a string, so a change to its name or parameters is not caught at build
    // time and must be repeated here.
    proxy->send(this, SLOT(onFetchContainerFinished(KesvApiError*, KesvApiProxy*)));
    if (!proxy->reply()) {
        // Nothing could be sent: the load ends at once.
        onFetchContainerFinished(nullptr, proxy);
    }
}

void DialogProject::onFetchContainerFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    // An answer from a fetch that closeProject() or the destructor has given up is dropped here,
    // before it can touch the project.
    if (proxy != runningFetch_)
        return;
    runningFetch_ = nullptr;
    proxy->deleteLater();
    if (project_)
        finishContainerLoad(error);
}

void DialogProject::finishContainerLoad(KesvApiError* error)
{
    if (error) {
        error->showApiError(false);
    } else {
        // Called on every successful load, so a reload reports the project as open again.
        if (projectStatusChanged)
            projectStatusChanged(true);
        // Both values go into one arg() call, which fills the places in a single pass; a title
        // that contains "%1" is therefore left as it is.
        setWindowTitle(AppContext::instance().comicProjectText(1).arg(Kesv::artworkTypeDisplayText(project_->type()),
                                                                      project_->title()));
    }
    // Close and reload come back even after a failure, so the user can try again or give the
    // project up; the grid and publish stay off.
    buttonClose->setEnabled(true);
    buttonReload->setEnabled(true);
    grid->setEnabled(!error);
    // Only the owner may publish the project.
    buttonPublish->setEnabled(!error && project_->hasPermission(ownerRole));
    // Comes last, since it wakes a waiting openProject(), which must find the window in its final
    // state.
    emit projectLoadFinished();
}

// Returns false when the canvases of the project refuse to close; the window is then shown again
// and nothing has been changed. With no project open it returns true at once and emits nothing.
bool DialogProject::closeProject()
{
    if (!project_)
        return true;
    hide();
    if (closeCanvasesOfProject && !closeCanvasesOfProject(project_->id())) {
        show();
        return false;
    }
    // The member is cleared before abort(), so a finish reported from within abort() no longer
    // matches and is ignored. This must come before project_.reset(), because the fetch works on
    // that object.
    if (KesvApiProxy* fetch = std::exchange(runningFetch_, nullptr)) {
        fetch->abort();
        fetch->deleteLater();
    }
    project_.reset();
    model->clear();
    setCommandsEnabled(false);
    setWindowTitle(AppContext::instance().comicProjectText(0));
    if (projectStatusChanged)
        projectStatusChanged(false);
    // A load still waited for ends with the project.
    emit projectLoadFinished();
    return true;
}

void DialogProject::publishProject()
{
    if (!project_)
        return;
    // The checks run from the fixed to the changeable: type, then owner role, then unsaved
    // canvases. The first two refuse outright, while the last lets the user go on.
    const int type = project_->type();
    if (type != comicArtworkType && type != draftComicArtworkType) {
        showPublishRefusal(publishTypeRefusedText);
        return;
    }
    if (!project_->hasPermission(ownerRole)) {
        showPublishRefusal(publishOwnerOnlyText);
        return;
    }
    const AppContext& context = AppContext::instance();
    if (hasUnsavedCanvasOfProject && hasUnsavedCanvasOfProject(project_->id())) {
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(context.cloudGalleryText(publishUnsavedTitleText));
        box.setText(context.cloudGalleryText(publishUnsavedText));
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Cancel is the default, so pressing Enter by habit does not publish without the unsaved
        // changes.
        box.setDefaultButton(QMessageBox::Cancel);
        if (runCloudBox(box) != QMessageBox::Ok)
            return;
    }
    KesvArtworkPublishProxy proxy(project_.get());
    proxy.version = QLatin1String(publishVersion);
    proxy.withPublish = false;
    // The proxy lives on the stack, so this call has to last until the publishing is over. Any
    // result other than 1 ends here without a further message from this method.
    if (proxy.runProxyWithDialog(context.cloudGalleryText(publishingText)) != 1)
        return;
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(context.messageText(openPostingSiteText));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (runCloudBox(box) != QMessageBox::Yes)
        return;
    // The type was checked above, so two cases are left: type 2 takes category "07" and type 4
    // takes "10".
    const char* category = type == comicArtworkType ? comicPostCategory : draftComicPostCategory;
    // contentId() is read from the proxy after its run, so this has to stay below the check of the
    // result.
    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QLatin1String(category), proxy.contentId());
    openWebPage(page);
}
