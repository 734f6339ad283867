/*
 * Fills the shared document-format table with callables that forward to the kzp engine functions,
 * turning each QString path into UTF-16 on the way. They capture nothing, so they stay valid after
 * installDocumentFormats returns.
 */
#include "ui/shell/native_formats.h"

#include <QDir>

#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/canvas/document_formats.h"
#include "ui/canvas/widget_central.h"

void installDocumentFormats()
{
    // Held by reference: the assignments have to reach the shared table, not a copy.
    TDocumentFormats& formats = documentFormats();
    formats.isNative = [](const QString& path) { return tolv::isKzpFile(path.toStdU16String()); };
    formats.saveNative = [](tolv::CMangaDocument& document, const QString& path, const QString& partFolder) {
        return tolv::saveKzpFileInFolder(document, path.toStdU16String(), partFolder.toStdU16String(),
                                         tolv::TSaveOption());
    };
    formats.loadNative = [](tolv::CMangaDocument& document, const QString& path) {
        tolv::TLoadOption option;
        return tolv::loadKzpFile(document, path.toStdU16String(), nullptr, option, centralProgressCallback);
    };
}
