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
#include "ui/kesv/cloud_box.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_enum_texts.h"
#include "ui/kesv/kesv_image_container.h"
#include "ui/kesv/kesv_resource_proxies.h"

DialogProject::DialogProject(QWidget* parent)
    : QDialog(parent)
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
    auto* buttonHide = new QPushButton(context.comicProjectText(10), this);
    buttonHide->setObjectName(QStringLiteral("pushButton_hide"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(label);
    bottom->addWidget(buttonClose);
    bottom->addWidget(buttonReload);
    bottom->addStretch(1);
    bottom->addWidget(buttonHide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    setWindowTitle(context.comicProjectText(0));
    connect(buttonClose, &QPushButton::clicked, this, &DialogProject::closeProject);
    connect(buttonReload, &QPushButton::clicked, this, &DialogProject::loadProject);
    connect(buttonHide, &QPushButton::clicked, this, &QWidget::hide);
    setCommandsEnabled(false);
}

DialogProject::~DialogProject()
{
    // A fetch still running must not reach a window that is going.
    if (KesvApiProxy* fetch = std::exchange(runningFetch_, nullptr))
        fetch->abort();
}

void DialogProject::setCommandsEnabled(bool enabled)
{
    grid->setEnabled(enabled);
    buttonClose->setEnabled(enabled);
    buttonReload->setEnabled(enabled);
}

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
    project_.reset(project->clone());
    QEventLoop loop;
    connect(this, &DialogProject::projectLoadFinished, &loop, &QEventLoop::quit);
    // A project already read from the service is not fetched again.
    if (project_->isLoaded())
        finishContainerLoad(nullptr);
    else
        loadProject();
    if (!noWait && runningFetch_)
        loop.exec();
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void DialogProject::loadProject()
{
    if (!project_ || runningFetch_)
        return;
    setCommandsEnabled(false);
    auto* proxy = new KesvResourceFetchProxy(project_.get(), this);
    runningFetch_ = proxy;
    proxy->send(this, SLOT(onFetchContainerFinished(KesvApiError*, KesvApiProxy*)));
    if (!proxy->reply()) {
        // Nothing could be sent: the load ends at once.
        onFetchContainerFinished(nullptr, proxy);
    }
}

void DialogProject::onFetchContainerFinished(KesvApiError* error, KesvApiProxy* proxy)
{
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
        if (projectStatusChanged)
            projectStatusChanged(true);
        setWindowTitle(AppContext::instance().comicProjectText(1).arg(Kesv::artworkTypeDisplayText(project_->type()),
                                                                        project_->title()));
    }
    buttonClose->setEnabled(true);
    buttonReload->setEnabled(true);
    grid->setEnabled(!error);
    emit projectLoadFinished();
}

bool DialogProject::closeProject()
{
    if (!project_)
        return true;
    hide();
    if (closeCanvasesOfProject && !closeCanvasesOfProject(project_->id())) {
        show();
        return false;
    }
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
