#pragma once

#include <vector>

#include "ui/commands/action_id.h"

class WidgetBrush;
class WidgetMaterial;
class WidgetPalette;

namespace tolv {
struct CMangaPalette;
}

// What the commands that sync the brushes, the palette and the materials with the cloud need of the main
// window beyond ICommandWindow: their guard and the three panels with their files.
class ISyncWindow {
public:
    virtual ~ISyncWindow() = default;

    // Whether the cloud command of the action may run: the guard with the File menu's state handler as
    // its pre-step, and the cloud service configured (else the user is told).
    virtual bool cloudCommandAllowed(ActionId action) = 0;

    // The three panels, null while not built.
    virtual WidgetBrush* syncedBrushPanel() const = 0;
    virtual WidgetPalette* syncedPalettePanel() const = 0;
    virtual WidgetMaterial* syncedMaterialPanel() const = 0;
    // The material dock and its panel built, hidden, when the dock was never opened.
    virtual void buildMaterialPanel() = 0;
    // The brush groups and the palette entries into and out of their files.
    virtual void saveBrushGroups() = 0;
    virtual std::vector<tolv::CMangaPalette> paletteEntries() const = 0;
};
