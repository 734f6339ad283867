/*
 * Passes the clicks for artwork details, versions and publishing straight on to
 * groups_->cloudDocuments without checks of its own.
 */
#include "ui/shell/main_window.h"

#include "ui/shell/window_groups.h"

void MainWindow::onArtworkDetailClicked()
{
    groups_->cloudDocuments.onArtworkDetailClicked();
}

void MainWindow::onVersionsClicked()
{
    groups_->cloudDocuments.onVersionsClicked();
}

void MainWindow::onPublishClicked()
{
    groups_->cloudDocuments.onPublishClicked();
}
