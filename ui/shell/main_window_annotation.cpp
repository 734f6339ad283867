#include "ui/shell/main_window.h"

// Annotation mode's entries that others call, forwarded to its command group.

void MainWindow::onAnnotationMode()
{
    if (isCommandAllowed(ActionId::CloudAnnotationMode, &MainWindow::onWindowMenu))
        annotations_.StartAnnotationMode();
}

bool MainWindow::StartAnnotationMode()
{
    return annotations_.StartAnnotationMode();
}

void MainWindow::OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                                      int version)
{
    annotations_.OpenAnnotationDetail(pos, artwork, annotation, version);
}

void MainWindow::CloseAnnotationDetail()
{
    annotations_.CloseAnnotationDetail();
}

void MainWindow::FinishAnnotationMode()
{
    annotations_.FinishAnnotationMode();
}

bool MainWindow::isAddingAnnotation() const
{
    return annotations_.isAddingAnnotation();
}
