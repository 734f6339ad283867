#include "ui/shell/main_window.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QToolBar>

#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_kesv_annotation_detail.h"

void MainWindow::OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork,
                                      Kesv::Annotation* annotation, int version)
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
    const TCommandScope command(*this, __func__);
    if (WidgetChild* child = currentChild())
        child->onAnnotationChanged(annotation);
}

void MainWindow::OnAnnotationDeleted(Kesv::Annotation* annotation)
{
    const TCommandScope command(*this, __func__);
    CloseAnnotationDetail();
    if (WidgetChild* child = currentChild())
        child->onAnnotationDeleted(annotation);
}

int MainWindow::annotationFilter() const
{
    constexpr int activeOnly = 3;
    const int checked = commandBars.annotationFilters ? commandBars.annotationFilters->checkedId() : -1;
    return checked > 0 ? checked : activeOnly;
}

void MainWindow::finishAnnotationMode()
{
    CloseAnnotationDetail();
    if (commandBars.annotationBar)
        commandBars.annotationBar->hide();
    if (WidgetChild* child = currentChild())
        child->clearAnnotationDrawing();
}
