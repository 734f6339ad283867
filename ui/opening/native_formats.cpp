/*
 * Connects the canvases to the engine by filling the table documentFormats() returns with
 * functions that check, save and load native and PSD files. Each turns Qt paths into UTF-16
 * strings and flags into engine options. It has to run before anything calls through the table.
 */
#include "ui/opening/native_formats.h"

#include <QDir>

#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvasfiles/document_formats.h"

void installDocumentFormats()
{
    // Bound by reference, since filling a copy would leave the table itself unchanged.
    TDocumentFormats& formats = documentFormats();
    formats.isNative = [](const QString& path) { return tolv::isKzpFile(path.toStdU16String()); };
    formats.saveNative = [](tolv::CMangaDocument& document, const QString& path, const QString& partFolder,
                            bool zlibTiles) {
        tolv::TSaveOption option;
        option.zlibTiles = zlibTiles ? 1 : 0;
        return tolv::saveKzpFileInFolder(document, path.toStdU16String(), partFolder.toStdU16String(), option);
    };
    formats.loadNative = [](tolv::CMangaDocument& document, const QString& path, tolv::TLoadOption& report) {
        // Reset first, so a report used for an earlier load carries nothing over.
        report = tolv::TLoadOption();
        return tolv::loadKzpFile(document, path.toStdU16String(), nullptr, report, centralProgressCallback);
    };
    formats.savePsd = [](tolv::CMangaDocument& document, const QString& path, bool omitAlpha) {
        tolv::TPsdWriteOptions options;
        options.flatWithoutAlpha = omitAlpha ? 1 : 0;
        return tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, centralProgressCallback);
    };
    formats.loadPsd = [](tolv::CMangaDocument& document, const QString& path, tolv::TOpenProblem& problem) {
        tolv::TPsdReadOptions options;
        const bool ok = tolv::readPsd(path.toStdU16String(), document, options, centralProgressCallback);
        // Copied out on success and failure alike, because the options end with this call and
        // openProblemText() words its message from such a problem.
        problem = options.problem;
        return ok;
    };
}
