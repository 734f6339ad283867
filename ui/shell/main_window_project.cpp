#include "ui/shell/main_window.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/dialog_project.h"
#include "ui/cloud/kesv_resources.h"

void MainWindow::buildProjectWindow()
{
    projectWindow = new DialogProject(this);
    projectWindow->closeCanvasesOfProject = [this](qint64 projectId) { return closeCanvasesOfProject(projectId); };
    projectWindow->projectStatusChanged = [this](bool opened) {
        if (opened)
            setProjectStatusOpened();
        else
            setProjectStatusClosed();
    };
}

bool MainWindow::isProjectOpen() const
{
    return projectWindow && projectWindow->isProjectOpen();
}

void MainWindow::openProjectNoWait(Kesv::ImageContainerBase* project)
{
    if (projectWindow)
        projectWindow->openProject(project, false, true);
}

void MainWindow::hideProjectWindow()
{
    if (projectWindow)
        projectWindow->hide();
}

bool MainWindow::closeCanvasesOfProject(qint64 projectId)
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        auto* canvas = qobject_cast<WidgetChild*>(window->widget());
        if (!canvas || canvas->canvas.document->parentArtworkId != projectId)
            continue;
        central->mdiArea->setActiveSubWindow(window);
        if (!window->close())
            return false;
    }
    return true;
}

void MainWindow::setProjectStatus(const QString& status)
{
    QToolButton* button = commandBars.project;
    if (!button)
        return;
    button->setProperty("ProjectStatus", status);
    // The style sheet colours the button by the property: it is read again only on a new polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void MainWindow::setProjectStatusOpened()
{
    setProjectStatus(QStringLiteral("opend"));
}

void MainWindow::setProjectStatusClosed()
{
    setProjectStatus(QStringLiteral("closed"));
}

void MainWindow::onFileCloseProject()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed("action_FileCloseProject", &MainWindow::onFileMenu))
        projectWindow->closeProject();
}

void MainWindow::raiseProjectOrChoose()
{
    if (isProjectOpen()) {
        projectWindow->show();
        projectWindow->setWindowState(projectWindow->windowState() & ~Qt::WindowMinimized);
        projectWindow->raise();
        projectWindow->activateWindow();
    } else if (!Kesv::authUser().isLoggedIn()) {
        requireSignUp();
    }
    // Choosing a project from the cloud list waits for that list: nothing opens here yet.
    commandBars.project->setChecked(isProjectOpen());
}

void MainWindow::onShowProjectDialog()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed("action_CloudProjectDialog", &MainWindow::onWindowMenu))
        raiseProjectOrChoose();
}

void MainWindow::onProjectClicked(bool)
{
    const TCommandScope command(*this, __func__);
    raiseProjectOrChoose();
}
