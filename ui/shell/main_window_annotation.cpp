/*
 * Passes annotation calls on to the window's annotations group, so groups_ must be set before they
 * run. Only the menu command is guarded; the direct calls go through unconditionally.
 */
#include "ui/shell/main_window.h"

#include "ui/shell/window_groups.h"

// Annotation mode's entries that others call, forwarded to its command group.

void MainWindow::onAnnotationMode()
{
    // onWindowMenu runs first, so the guard judges the action by its present state, not the one
    // left from the last menu opening.
    if (isCommandAllowed(ActionId::CloudAnnotationMode, &MainWindow::onWindowMenu))
        groups_->annotations.StartAnnotationMode();
}

bool MainWindow::StartAnnotationMode()
{
    return groups_->annotations.StartAnnotationMode();
}

void MainWindow::OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                                      int version)
{
    groups_->annotations.OpenAnnotationDetail(pos, artwork, annotation, version);
}

void MainWindow::CloseAnnotationDetail()
{
    groups_->annotations.CloseAnnotationDetail();
}

void MainWindow::FinishAnnotationMode()
{
    groups_->annotations.FinishAnnotationMode();
}

bool MainWindow::isAddingAnnotation() const
{
    return groups_->annotations.isAddingAnnotation();
}
