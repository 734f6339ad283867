#pragma once

#include <cstdint>

class ICommandWindow;
class QMdiSubWindow;
class QString;
class WidgetChild;

namespace tolv {
class CMangaDocument;
}

// Opening a file by its path as a canvas of the window: native documents, canvas text packages, PSD files
// and the pictures Qt reads; a missing file, one already open or a filter preview under way stop it first,
// and a failure is told and leaves nothing half-read. It reaches the window through ICommandWindow.
class DocumentOpening {
public:
    explicit DocumentOpening(ICommandWindow& window) : window_(window) {}
    DocumentOpening(const DocumentOpening&) = delete;
    DocumentOpening& operator=(const DocumentOpening&) = delete;

    // The file as a new canvas; quiet tells nothing on failure. False when nothing was opened.
    bool openImageFile(const QString& path, bool addToRecent, bool quiet);
    // The open dialog: every readable kind, in the folder of the last file opened (else the desktop); the
    // chosen path, or empty when cancelled.
    QString chooseOpenFile();
    // The canvas window whose document has exactly this path, the first in creation order.
    QMdiSubWindow* findSubWindowByPath(const QString& path) const;

private:
    void showOpenFailure(const QString& text);
    // The critical box of a file named as a native document that is not one.
    void showInvalidNativeFile(const QString& path);
    // Before any reading: a missing file is reported (unless quiet) and one already open is opened again
    // only when the user agrees, else that canvas comes to the front. False when the open stops here.
    bool openPathMayProceed(const QString& path, bool quiet);
    // The folder the open dialog starts in next time.
    void rememberOpenFolder(const QString& path);
    // An opened image's resolution (already held to the document's range) and embedded colour profile.
    static void applyOpenedImage(tolv::CMangaDocument& document, int32_t dpi, const QString& path);

    ICommandWindow& window_;
};
