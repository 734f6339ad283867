#pragma once

#include <QFileInfoList>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace Kesv {
class ImageBase;
}

// The pending pairs of the background uploader in the data folder's "network_temp/": a native document
// named by the 32 hexadecimal digits of its upload's local uuid plus ".kzp", and a JSON sidecar of the
// same name plus ".json" that describes the image and the version.

// The sidecar of a new version of the image: the image's id, type and parent, the version and its parent,
// the upload's local uuid, the window that saved it (a uuid of its own when no window stands behind it),
// the requester's role and the image record, as the uploader reads them back.
QJsonObject pendingSidecarObject(const Kesv::ImageBase& image, int versionNumber, int parentVersionNumber,
                                 const QUuid& localUuid, const QUuid& windowUuid);
// The sidecar beside a document: its folder, "/", its name up to the last dot and ".json".
QString sidecarPathFor(const QString& documentPath);
// The sidecar's object; empty for a missing, unreadable, oversized or empty file and for text that is
// no JSON object.
QJsonObject readSidecar(const QString& documentPath);
// Marks the pair at documentPath as failed in its sidecar or clears the mark, written beside and
// renamed so that the old sidecar stays whole if the write is cut off; false when it cannot be rewritten.
bool setPairFailed(const QString& documentPath, bool failed);
// The sidecar says its upload failed in a way only the user can settle.
bool sidecarFailed(const QJsonObject& sidecar);
// Both files exist and the sidecar reads; otherwise false, and with removeIfBroken whichever of the
// two exists is deleted.
bool checkPendingPair(const QString& documentPath, bool removeIfBroken);

// The pending document of a local uuid.
QString pendingFilePathFor(const QUuid& localUuid);
QJsonObject readPendingSidecar(const QUuid& localUuid);
// Deletes the pending document and then its sidecar, each where it exists.
void removePendingFiles(const QUuid& localUuid);
// The files of the pending folder matching the filters, in the order the file system lists them.
QFileInfoList listPendingFiles(const QStringList& nameFilters);
