// The JSON sidecar of a pending cloud upload, read back at the next start from the data folder's
// "network_temp/", where any of the user's programs may write. Whatever the file holds, the uploader
// either queues the pair (a sidecar naming an image and the pair's own uuid) or deletes it by the
// time it ends, and never queues a pair whose files are gone.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QCoreApplication>("fuzz_pending_sidecar");
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    networkTempDir() = folder.path() + QLatin1Char('/');
    const QUuid localUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    const QString document = pendingFilePathFor(localUuid);
    {
        tolv::CMangaSnap snap;
        tolv::TMangaSettings settings;
        tolv::CMangaDocument page(&snap, &settings);
        int32_t index = -1;
        if (!page.setCanvasSize(8, 8) || !page.addLayer32(index, false, false)
            || !tolv::saveKzpFile(page, document.toStdU16String(), tolv::TSaveOption()))
            std::abort();
        QFile sidecar(sidecarPathFor(document));
        if (!sidecar.open(QIODevice::WriteOnly))
            std::abort();
        sidecar.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    (void)readSidecar(document);
    bool queued = false;
    {
        DialogVersionCreateBackgroundManager uploader;
        queued = uploader.uploadCount() == 1;
        if (uploader.uploadCount() > 1 || (queued && !checkPendingPair(document, false)))
            std::abort();
    }
    // A pair the uploader did not take is gone once it ends; a queued one waits for the next start.
    if (!queued && (QFile::exists(document) || QFile::exists(sidecarPathFor(document))))
        std::abort();
    removePendingFiles(localUuid);
    return 0;
}
