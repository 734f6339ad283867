/*
 * Hands network and login events to groups_->session, which holds the logic behind them. The login
 * slots differ only in the status they pass on.
 */
#include "ui/shell/main_window.h"

#include "ui/shell/window_groups.h"

void MainWindow::onNetworkLoggedIn()
{
    groups_->session.showLoginState(DialogNetwork::LoggedIn);
}

void MainWindow::onNetworkLoggedOut()
{
    groups_->session.showLoginState(DialogNetwork::LoggedOut);
}

void MainWindow::onNetworkOffline()
{
    groups_->session.showLoginState(DialogNetwork::Offline);
}

void MainWindow::onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status)
{
    groups_->session.onDialogNetworkFirstHidden(status);
}

void MainWindow::onNetworkClicked()
{
    // The window menu's routine goes along as the pre-step of the check, and a refused command
    // opens nothing.
    if (isCommandAllowed(ActionId::CloudNetworkDialog, &MainWindow::onWindowMenu))
        groups_->session.showHomeDialog();
}

void MainWindow::recoverAutoSave(bool loggedIn)
{
    groups_->session.recoverAutoSave(loggedIn);
}
