#include "ui/shell/main_window.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/kesvmodel/kesv_artwork_base.h"

#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_kesv_annotation_detail.h"

namespace {

constexpr int annotationSignUpText = 9609; // "After logging in a cloud saving, annotation mode can be..."

// Annotation mode's refusals in the account texts.
enum class AnnotationText {
    loginRequired = 200,    // "Login Required"
    imageCannotOpen = 8320, // "Image cannot be opened."
    cloudImageOnly = 8321,  // "This feature can only be used with a cloud saved image o..."
};

QString annotationText(AnnotationText id)
{
    return AppContext::instance().accountText(int(id));
}

} // namespace

void MainWindow::OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                                      int version)
{
    annotationPanel->setAnnotation(artwork, annotation, version);
    if (annotationDock->isVisible())
        return;
    annotationDock->show();
    // The dock opens at the point, moved left or up so that it ends at the window's corner.
    const QPoint limit = mapToGlobal(rect().bottomRight());
    QPoint at = pos;
    if (at.x() >= 0 && at.x() + annotationDock->width() > limit.x())
        at.setX(limit.x() - annotationDock->width());
    if (at.y() >= 0 && at.y() + annotationDock->height() > limit.y())
        at.setY(limit.y() - annotationDock->height());
    annotationDock->move(at);
}

void MainWindow::CloseAnnotationDetail()
{
    annotationDock->hide();
}

void MainWindow::OnAnnotationChanged(Kesv::Annotation* annotation)
{
    if (WidgetChild* child = currentChild())
        child->onAnnotationChanged(annotation);
}

void MainWindow::OnAnnotationDeleted(Kesv::Annotation* annotation)
{
    CloseAnnotationDetail();
    if (WidgetChild* child = currentChild())
        child->onAnnotationDeleted(annotation);
}

void MainWindow::onAnnotationReloadClicked()
{
    if (WidgetChild* child = currentChild())
        child->reloadAnnotations();
}

void MainWindow::onAnnotationMarkBulkClicked()
{
    if (WidgetChild* child = currentChild())
        child->markAnnotationsRead();
}

void MainWindow::OnAnnotationFilterChanged()
{
    if (WidgetChild* child = currentChild())
        child->onAnnotationFilterChanged();
}

void MainWindow::OnAnnotationDetailClosed(bool visible)
{
    // Strokes and edit commands wait while the detail panel shows: the panel's annotation points at
    // the picture as it is.
    tolv::setEditBusy(visible);
    if (visible)
        return;
    if (WidgetChild* child = currentChild())
        child->clearSelectedAnnotation();
}

int MainWindow::annotationFilter() const
{
    constexpr int activeOnly = 3;
    const int checked = commandBars.annotationFilters ? commandBars.annotationFilters->checkedId() : -1;
    return checked > 0 ? checked : activeOnly;
}

bool MainWindow::isAddingAnnotation() const
{
    return commandBars.annotationAdd && commandBars.annotationAdd->isChecked();
}

void MainWindow::SetAddingAnnotation(bool on)
{
    commandBars.annotationAdd->setChecked(on);
}

void MainWindow::FinishAnnotationMode()
{
    commandBars.annotations->setChecked(false);
    commandBars.annotationAdd->setChecked(false);
    CloseAnnotationDetail();
    if (commandBars.annotationBar)
        commandBars.annotationBar->hide();
    if (WidgetChild* child = currentChild())
        child->clearAnnotationDrawing();
}

void MainWindow::leaveAnnotationBar()
{
    commandBars.annotations->setChecked(false);
    commandBars.annotationAdd->setChecked(false);
    commandBars.annotationBar->hide();
}

bool MainWindow::StartAnnotationMode()
{
    const AppContext& context = AppContext::instance();
    WidgetChild* child = currentChild();
    if (!child) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Information;
        box.text = annotationText(AnnotationText::imageCannotOpen);
        box.informativeText = annotationText(AnnotationText::cloudImageOnly);
        showCanvasBox(box);
        leaveAnnotationBar();
        return false;
    }
    if (!Kesv::isLoggedIn() && !requireSignUp(annotationText(AnnotationText::loginRequired), context.messageText(annotationSignUpText)))
        return false;
    if (!offerCloudSave(*child, 9607, 9608))
        return false;
    const bool on = child->startAnnotationMode();
    commandBars.annotations->setChecked(on);
    if (on) {
        commandBars.annotationBar->show();
        setHandTool();
    } else {
        commandBars.annotationAdd->setChecked(false);
        commandBars.annotationBar->hide();
    }
    return on;
}

void MainWindow::onAnnotationMode()
{
    if (isCommandAllowed(ActionId::CloudAnnotationMode, &MainWindow::onWindowMenu))
        StartAnnotationMode();
}

void MainWindow::onAnnotationClicked(bool checked)
{
    if (!checked)
        FinishAnnotationMode();
    else
        commandBars.annotations->setChecked(StartAnnotationMode());
}

void MainWindow::onAnnotationAddClicked(bool checked)
{
    CloseAnnotationDetail();
    if (commandBars.annotationBar->isHidden()) {
        commandBars.annotations->setChecked(false);
        commandBars.annotationAdd->setChecked(false);
        return;
    }
    WidgetChild* child = currentChild();
    if (!child || !child->requireCloudSaveForAnnotation())
        leaveAnnotationBar();
    commandBars.annotationAdd->setChecked(!commandBars.annotationBar->isHidden() && checked);
}
