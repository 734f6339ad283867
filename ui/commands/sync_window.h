#pragma once

#include "ui/commands/action_id.h"

// What the commands that sync the brushes, the palette and the materials with the cloud need of the main
// window beyond ICommandWindow: their guard, the material dock, and the brush groups' file.
class ISyncWindow {
public:
    virtual ~ISyncWindow() = default;

    // Whether the cloud command of the action may run: the guard with the File menu's state handler as
    // its pre-step, and the cloud service configured (else the user is told).
    virtual bool cloudCommandAllowed(ActionId action) = 0;

    // The material dock shown or hidden, with its panel built at the first call.
    virtual void showMaterialDock(bool visible) = 0;
    // The brush groups into their file.
    virtual void saveBrushGroups() = 0;
};
