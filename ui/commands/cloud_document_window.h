#pragma once

#include <QtGlobal>

#include "ui/commands/action_id.h"

class WidgetChild;

namespace Kesv {
class ArtworkBase;
class ImageBase;
} // namespace Kesv

// What the cloud document commands need of the main window beyond ICommandWindow and ICloudSignIn: their
// guard, opening a version as a canvas or in the reference window, the canvases of an artwork fetching
// it again, and the project window posting its project.
class ICloudDocumentWindow {
public:
    virtual ~ICloudDocumentWindow() = default;

    // Whether the cloud command of the action may run: the guard, with the Window menu's state handler
    // as its pre-step when asked, and the cloud service configured (else the user is told).
    virtual bool cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep) = 0;
    // Opens the version of the artwork as a canvas; the opened canvas, or null.
    virtual WidgetChild* openCloudImage(Kesv::ArtworkBase* artwork, int version) = 0;
    // The version of the cloud image in the reference window.
    virtual void openCloudReference(Kesv::ImageBase& image, int version) = 0;
    // Every canvas linked to the artwork fetches it again.
    virtual void refreshCanvasesOfArtwork(const Kesv::ArtworkBase& artwork) = 0;
    // The project window posts the pages of its project when that is the project of the id; else nothing.
    virtual void publishOpenProject(qint64 projectId) = 0;
};
