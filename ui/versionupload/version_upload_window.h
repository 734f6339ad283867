#pragma once

#include <QUuid>

namespace tolv {
class CMangaDocument;
}

// A canvas window as the cloud version save sees it. The canvas sits above the cloud client and its
// dialogs, so they reach it only through this face, which the canvas implements.
class KesvUploadWindow {
public:
    virtual ~KesvUploadWindow() = default;

    // Names the window in the pending sidecar; the uploader's report finds the window by it.
    virtual QUuid uploadWindowUuid() const = 0;
    virtual tolv::CMangaDocument* uploadDocument() = 0;
    // The window has accepted its close.
    virtual bool uploadWindowClosing() const = 0;
    // Rebuilds the title, which shows whether an upload of the window runs.
    virtual void refreshUploadTitle() = 0;
    // Repaints the whole canvas at once, after its document was written for an upload.
    virtual void repaintUploadWindow() = 0;
};
