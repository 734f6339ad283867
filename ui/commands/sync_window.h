#pragma once

#include "ui/commands/action_id.h"

// What the commands that sync the brushes, the palette and the materials with the cloud need of the main
// window beyond ICommandWindow: their guard, the material dock built for its panel, and the brush groups' file.
class ISyncWindow {
public:
    virtual ~ISyncWindow() = default;

    // Whether the cloud command of the action may run: the guard with the File menu's state handler as
    // its pre-step, and the cloud service configured (else the user is told).
    virtual bool cloudCommandAllowed(ActionId action) = 0;

    // The material dock and its panel built, hidden, when the dock was never opened.
    virtual void buildMaterialPanel() = 0;
    // The brush groups into their file.
    virtual void saveBrushGroups() = 0;
};
