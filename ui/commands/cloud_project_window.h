#pragma once

#include "ui/commands/action_id.h"

class DialogProject;

// What opening cloud artworks and creating comic projects need of the main window beyond ICommandWindow:
// the guard of the File menu's cloud commands, the project window, and the reference dock's command.
class ICloudProjectWindow {
public:
    virtual ~ICloudProjectWindow() = default;

    // Whether the cloud command of the action may run: the guard with the File menu's state handler as
    // its pre-step, and the cloud service configured (else the user is told).
    virtual bool cloudCommandAllowed(ActionId action) = 0;
    // The comic-project window; null while not built.
    virtual DialogProject* cloudProjectWindow() const = 0;
    // Window > Reference: the reference dock shown when hidden, hidden when shown.
    virtual void onWindowReference() = 0;
};
