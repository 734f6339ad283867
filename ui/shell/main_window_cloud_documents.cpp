#include "ui/shell/main_window.h"

void MainWindow::onArtworkDetailClicked()
{
    cloudDocuments_.onArtworkDetailClicked();
}

void MainWindow::onVersionsClicked()
{
    cloudDocuments_.onVersionsClicked();
}

void MainWindow::onPublishClicked()
{
    cloudDocuments_.onPublishClicked();
}
