/*
 * Turns an upload's local uuid into the paths of its pending pair, and writes, reads, marks,
 * checks, lists and deletes the files there. The sidecar path is derived from the document path,
 * so the uuid alone finds both files. Sidecar reads go through readSidecar, which answers every
 * failure with an empty object, so callers test isEmpty. The failed mark lives in the sidecar
 * itself and so outlasts the program run.
 */
#include "ui/versionupload/version_upload_pending.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Far above any sidecar the program writes (the image's keys and a few ids); a larger file is not one.
constexpr qint64 maxSidecarBytes = 1 << 20;

// pendingSidecarObject leaves this key out, so a new pair starts as not failed.
const QString failedKey = QStringLiteral("uploadFailed");

void removeIfPresent(const QString& path)
{
    if (QFile::exists(path))
        QFile::remove(path);
}

} // namespace

QJsonObject pendingSidecarObject(const Kesv::ImageBase& image, int versionNumber, int parentVersionNumber,
                                 const QUuid& localUuid, const QUuid& windowUuid)
{
    QJsonObject kesvImage;
    image.exportToJson(kesvImage);
    // The ids go in as doubles, which hold whole numbers exactly up to 2^53.
    return QJsonObject{
        {QStringLiteral("artworkId"), double(image.id())},
        {QStringLiteral("artworkType"), Kesv::artworkTypeToString(image.type())},
        {QStringLiteral("parentId"), double(image.parentId())},
        {QStringLiteral("versionNumber"), versionNumber},
        {QStringLiteral("parentVersionNumber"), parentVersionNumber},
        {QStringLiteral("localUuid"), localUuid.toString()},
        {QStringLiteral("widgetChildUuid"), windowUuid.toString()},
        {QStringLiteral("requesterPermission"), Kesv::permissionRoleToString(image.requesterPermission())},
        {QStringLiteral("kesvImage"), kesvImage},
    };
}

QString sidecarPathFor(const QString& documentPath)
{
    // Only the last suffix is replaced: "a.b.kzp" gives "a.b.json".
    const QFileInfo info(documentPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".json");
}

QJsonObject readSidecar(const QString& documentPath)
{
    QFile file(sidecarPathFor(documentPath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSidecarBytes)
        return {};
    const QByteArray text = file.read(maxSidecarBytes);
    if (text.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() ? document.object() : QJsonObject();
}

bool setPairFailed(const QString& documentPath, bool failed)
{
    // Reading first keeps the other keys; an empty result stops here, or the rewrite would leave a
    // sidecar with nothing but the mark.
    QJsonObject sidecar = readSidecar(documentPath);
    if (sidecar.isEmpty())
        return false;
    if (failed)
        sidecar.insert(failedKey, true);
    else
        sidecar.remove(failedKey);
    QSaveFile file(sidecarPathFor(documentPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write's result needs no check, since commit() fails after a write error and leaves the
    // old file in place.
    file.write(QJsonDocument(sidecar).toJson());
    return file.commit();
}

bool sidecarFailed(const QJsonObject& sidecar)
{
    return sidecar.value(failedKey).toBool(false);
}

bool checkPendingPair(const QString& documentPath, bool removeIfBroken)
{
    const QString sidecar = sidecarPathFor(documentPath);
    // A sidecar holding just "{}" parses but counts as broken.
    if (QFile::exists(documentPath) && QFile::exists(sidecar) && !readSidecar(documentPath).isEmpty())
        return true;
    if (removeIfBroken) {
        removeIfPresent(documentPath);
        removeIfPresent(sidecar);
    }
    return false;
}

QString pendingFilePathFor(const QUuid& localUuid)
{
    return networkTempDir() + compactUuidString(localUuid) + QStringLiteral(".kzp");
}

QJsonObject readPendingSidecar(const QUuid& localUuid)
{
    return readSidecar(pendingFilePathFor(localUuid));
}

void removePendingFiles(const QUuid& localUuid)
{
    const QString document = pendingFilePathFor(localUuid);
    // Document first: an interruption then leaves a lone sidecar, which the next start deletes,
    // not a lone document, which it would recover.
    removeIfPresent(document);
    removeIfPresent(sidecarPathFor(document));
}

QFileInfoList listPendingFiles(const QStringList& nameFilters)
{
    // QDir takes an empty path as the current directory, whose files would be listed as pending.
    if (networkTempDir().isEmpty())
        return {};
    return QDir(networkTempDir()).entryInfoList(nameFilters, QDir::Files, QDir::NoSort);
}
