#include "ui/shell/main_window.h"

#include <QDropEvent>

#include "ui/canvas/widget_file_droppable_base.h"
#include "ui/shell/window_groups.h"

void MainWindow::markDropTargets(QDropEvent* event)
{
    groups_->frameHost.markDropTargets(event);
}

void MainWindow::clearDropTargets()
{
    groups_->frameHost.clearDropTargets();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    QMainWindow::dragEnterEvent(event);
    // Anything some part of the window could take: documents, pictures, brush files and scripts.
    static const QStringList suffixes = {QStringLiteral("kzp"),  QStringLiteral("png"),  QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("bmp"),  QStringLiteral("psd"),
                                         QStringLiteral("tif"),  QStringLiteral("webp"), QStringLiteral("kzb"),
                                         QStringLiteral("bs")};
    markDropTargets(event);
    // A drag the window refuses never tells it that it left, so the hints a target showed for it (a GIF
    // over the layer list, say) would stay: take every drag that some target could take.
    if (groups_->frameHost.anyDropTargetMarked() || carriesLocalFileWithSuffix(event->mimeData(), suffixes))
        event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    QMainWindow::dragMoveEvent(event);
    markDropTargets(event);
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    QMainWindow::dragLeaveEvent(event);
    clearDropTargets();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QMainWindow::dropEvent(event);
    clearDropTargets();
    event->accept();
}
