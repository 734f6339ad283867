#pragma once

#include <span>

class MainWindow;

// A command of the main window whose work comes with its own feature. It has no slot: its action (or bar
// control) reaches MainWindow::runPendingCommand with its entry, which logs the slot name and, when the
// command is guarded, refreshes the menu's state through the pre-step and checks that its action is
// enabled.
struct TPendingCommand {
    // The name the command log shows, the slot the command will have.
    const char* slot;
    // The form's action whose triggered() runs it; null for a command only a bar control runs.
    const char* action;
    bool guarded;
    // The menu handler run before the check; null for none.
    void (MainWindow::*preStep)();
};

// Every pending command once.
std::span<const TPendingCommand> pendingCommandList();
