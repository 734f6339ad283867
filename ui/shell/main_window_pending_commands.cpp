#include "ui/shell/main_window_pending_commands.h"

#include "ui/shell/main_window.h"

// Commands whose work comes with their own features, each listed once: wired, guarded, nothing yet. When
// a command is built it leaves this list and becomes a slot of its own.
namespace {

const TPendingCommand pendingCommands[] = {
    {"onFileNewProjectFromLocalImage", "action_FileNewProjectFromLocalImage", true, &MainWindow::onFileMenu},
};

} // namespace

std::span<const TPendingCommand> pendingCommandList()
{
    return pendingCommands;
}
