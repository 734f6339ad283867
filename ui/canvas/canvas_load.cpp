/*
 * Reads a native, PSD or text-package file into the document the canvas already holds. Each loader
 * passes its result to finishLoad, which binds the engine and marks the document unmodified only
 * when the read succeeded. The native and PSD readers come from the documentFormats table and can
 * be unset, in which case the load returns false before any progress shows.
 */
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/io/text_package.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/kesv/kesv_api_text_engine.h"

namespace {

// A layered file read under the wait cursor with the central progress bar showing.
template <class TRead>
bool readShowingProgress(TRead read)
{
    // Both scopes are locals, so they end as soon as read returns, whether it succeeded or failed.
    tolv::CWaitCursorScope wait;
    const TCentralProgressScope progress;
    return read();
}

} // namespace

bool CanvasFileCommands::loadKzp(const QString& path)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.loadNative)
        return false;
    return finishLoad(readShowingProgress([&] { return formats.loadNative(*canvas_.document, path, nativeLoad); }));
}

bool CanvasFileCommands::loadPsd(const QString& path)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.loadPsd)
        return false;
    return finishLoad(readShowingProgress([&] {
        if (!formats.loadPsd(*canvas_.document, path, openProblem))
            return false;
        // Only 32-bit layers and folders: what other depths held is drawn into 32 bits.
        canvas_.document->convertAllLayersTo32();
        return true;
    }));
}

bool CanvasFileCommands::importCanvasTextPackage(const QString& path)
{
    constexpr int32_t packageDpi = 350;
    if (!canvas_.resetDocument(0, 0, 2, packageDpi))
        return false;
    int32_t code = tolv::PACKAGE_NOT_OPENED;
    {
        // The inner block ends the wait cursor before finishLoad runs.
        tolv::CWaitCursorScope wait;
        code = tolv::importCanvasTextPackage(*canvas_.document, path.toStdU16String(), KesvApiTextEngine::instance(),
                                             &openProblem);
    }
    return finishLoad(code == tolv::PACKAGE_OK);
}

bool CanvasFileCommands::finishLoad(bool ok)
{
    if (!ok)
        return false;
    // The modified flag is cleared after binding, so a change flagged while reading or binding
    // does not leave a freshly loaded document looking edited.
    owner_.bindEngine();
    canvas_.document->modified = 0;
    canvas_.history->markSaved();
    return true;
}
