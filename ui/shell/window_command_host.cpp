#include "ui/shell/window_command_host.h"

#include <QDialog>

#include "ui/commands/command_guard.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

WidgetChild* WindowCommandHost::currentChild() const
{
    return window_.currentChild();
}

WidgetCentral* WindowCommandHost::canvasArea() const
{
    return window_.canvasArea();
}

QAction* WindowCommandHost::action(ActionId id) const
{
    return window_.ui->action(id);
}

QMenu* WindowCommandHost::menu(const QString& objectName) const
{
    return window_.ui->menu(objectName);
}

bool WindowCommandHost::commandAllowed(ActionId id, const std::function<void()>& preStep)
{
    // The command runs inside its connection to the window, whose sender it asks.
    return ::isCommandAllowed(window_.commandSender(), window_.ui->action(id), preStep);
}

bool WindowCommandHost::runCommandDialog(QDialog& dialog)
{
    const TWindowHooks& hooks = window_.hooks();
    return hooks.dialogRunner ? hooks.dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

QWidget* WindowCommandHost::commandParent()
{
    return &window_;
}

ICanvasHost& WindowCommandHost::canvasHost()
{
    return window_.canvasHost();
}

QSettings& WindowCommandHost::settings() const
{
    return window_.settings();
}

void WindowCommandHost::onFileMenu()
{
    window_.onFileMenu();
}

void WindowCommandHost::refreshEditorState(tolv::RefreshFlags flags)
{
    groups_.canvasHost.refreshEditorState(flags);
}

void WindowCommandHost::updateStatusBar()
{
    window_.updateStatusBar();
}

ICommandPanels& WindowCommandHost::panels()
{
    return groups_.panels;
}

ICommandSnap& WindowCommandHost::snapSteps()
{
    return groups_.snap;
}

void WindowCommandHost::updateSnapButton()
{
    window_.updateSnapButton();
}

void WindowCommandHost::blockUndoRedoSignals(bool block)
{
    window_.blockUndoRedoSignals(block);
}

void WindowCommandHost::blockDeleteShortcut(bool block)
{
    window_.blockDeleteShortcut(block);
}

void WindowCommandHost::updateUndoButtons()
{
    window_.updateUndoButtons();
}

void WindowCommandHost::updateSelectionActions()
{
    window_.updateSelectionActions();
}

bool WindowCommandHost::isGradMapBarVisible() const
{
    return window_.isGradMapBarVisible();
}

bool WindowCommandHost::hasFloatingBar() const
{
    return window_.hasFloatingBar();
}

void WindowCommandHost::commitCurrentCanvasEdit()
{
    window_.commitCurrentCanvasEdit();
}

void WindowCommandHost::cancelMaterialPaste()
{
    window_.cancelMaterialPaste();
}
