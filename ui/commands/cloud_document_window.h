#pragma once

#include <QtGlobal>

#include "ui/commands/action_id.h"

// What the cloud document commands need of the main window beyond ICommandWindow and ICloudSignIn: their
// guard, File > New for the first canvas of an image without versions, and the project window posting its
// project.
class ICloudDocumentWindow {
public:
    virtual ~ICloudDocumentWindow() = default;

    // Whether the cloud command of the action may run: the guard, with the Window menu's state handler
    // as its pre-step when asked, and the cloud service configured (else the user is told).
    virtual bool cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep) = 0;
    // File > New: the new-canvas dialog, and its canvas added when accepted.
    virtual void onFileNew() = 0;
    // The project window posts the pages of its project when that is the project of the id; else nothing.
    virtual void publishOpenProject(qint64 projectId) = 0;
};
