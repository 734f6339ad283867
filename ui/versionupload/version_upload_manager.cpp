#include "ui/versionupload/version_upload_manager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimerEvent>

#include <memory>
#include <utility>

#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

namespace {

const QString documentSuffix = QStringLiteral(".kzp");
const QString sidecarSuffix = QStringLiteral(".json");

QUuid sidecarUuid(const QJsonObject& sidecar, const QString& key)
{
    return QUuid::fromString(sidecar.value(key).toString());
}

int sidecarInt(const QJsonObject& sidecar, const QString& key)
{
    return sidecar.value(key).toInt(0);
}

} // namespace

DialogVersionCreateBackgroundManager::DialogVersionCreateBackgroundManager(QObject* parent)
    : QObject(parent), lastEnd_(QTime::currentTime())
{
    removeOrphanFiles();
    resumePendingPairs();
    timerId_ = startTimer(tickMs, Qt::CoarseTimer);
}

DialogVersionCreateBackgroundManager::~DialogVersionCreateBackgroundManager()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QString path = entry.absoluteFilePath();
        const QJsonObject sidecar = readSidecar(path);
        if (sidecar.isEmpty()) {
            QFile::remove(path);
            continue;
        }
        // The pair goes by its own names, whatever uuid its sidecar states.
        if (!queue_.contains(sidecarUuid(sidecar, QStringLiteral("localUuid")))) {
            QFile::remove(path);
            QFile::remove(sidecarPathFor(path));
        }
    }
    cancelAll(false);
}

void DialogVersionCreateBackgroundManager::removeOrphanFiles()
{
    QHash<QString, int> marks;
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp"), QStringLiteral("*.json")})) {
        int& mark = marks[entry.completeBaseName()];
        if (entry.fileName().endsWith(documentSuffix))
            mark |= 1;
        else if (entry.fileName().endsWith(sidecarSuffix))
            mark |= 2;
    }
    const QString folder = networkTempDir();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        if (it.value() == 3)
            continue;
        QFile::remove(folder + it.key() + documentSuffix);
        QFile::remove(folder + it.key() + sidecarSuffix);
    }
}

void DialogVersionCreateBackgroundManager::resumePendingPairs()
{
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QString path = entry.absoluteFilePath();
        if (!checkPendingPair(path, true))
            continue;
        const QJsonObject sidecar = readSidecar(path);
        const Kesv::Artwork generic(
            Kesv::artworkTypeFromString(sidecar.value(QStringLiteral("artworkType")).toString()),
            Kesv::jsonInteger(sidecar, QStringLiteral("artworkId")),
            Kesv::jsonInteger(sidecar, QStringLiteral("parentId")));
        std::unique_ptr<Kesv::ResourceBase> resource = generic.create();
        auto* image = dynamic_cast<Kesv::ImageBase*>(resource.get());
        // Not an image: left unqueued, so the end of the run deletes it.
        if (!image)
            continue;
        image->setRequesterPermission(
            Kesv::permissionRoleFromString(sidecar.value(QStringLiteral("requesterPermission")).toString()));
        const QJsonObject kesvImage = sidecar.value(QStringLiteral("kesvImage")).toObject();
        image->setTitle(kesvImage.value(QStringLiteral("title")).toString());
        image->setDescription(kesvImage.value(QStringLiteral("description")).toString());
        const QJsonValue mode = kesvImage.value(QStringLiteral("colorMode"));
        image->setColorMode(mode.isString() ? Kesv::colorModeFromString(mode.toString()) : mode.toInt(1));
        startUpload(image, path, sidecarInt(sidecar, QStringLiteral("versionNumber")),
                    sidecarInt(sidecar, QStringLiteral("parentVersionNumber")), nullptr, false);
    }
}

int DialogVersionCreateBackgroundManager::startUpload(const Kesv::ImageBase* image, const QString& documentPath,
                                                      int versionNumber, int parentVersionNumber,
                                                      KesvUploadWindow* window, bool storedOffline)
{
    const bool wasBusy = busy;
    busy = true;
    const auto result = [&](int code) {
        busy = wasBusy;
        return code;
    };
    const QJsonObject sidecar = readSidecar(documentPath);
    const QUuid localUuid = sidecarUuid(sidecar, QStringLiteral("localUuid"));
    const qint64 artworkId = Kesv::jsonInteger(sidecar, QStringLiteral("artworkId"));
    // The queue finds a pair by the uuid its sidecar states: a pair named otherwise could never be
    // found again, so it is not taken (and deleted when it lies in the pending folder; a file
    // elsewhere is never the uploader's to delete).
    if (localUuid.isNull() || QFileInfo(documentPath) != QFileInfo(pendingFilePathFor(localUuid))) {
        if (QFileInfo(documentPath).absoluteDir() == QDir(networkTempDir())) {
            QFile::remove(documentPath);
            QFile::remove(sidecarPathFor(documentPath));
        }
        return result(uploadNotPrepared);
    }
    QUuid other;
    if (findUploadOfArtwork(artworkId, &other))
        return result(uploadRefusedRunning);
    if (!other.isNull() && other != localUuid) {
        // The newer save replaces the waiting one. Its window hears of it unless it is the one saving.
        const QUuid windowUuid = window ? window->uploadWindowUuid() : QUuid();
        const bool tell = pendingWindowOf(other) != windowUuid;
        dropUpload(other, tell, false, upload(other)->versionNumber());
    }
    DialogVersionCreateBackground* job = createUpload(localUuid, window);
    if (!job) {
        qDebug() << "bug!";
        return result(uploadAlreadyQueued);
    }
    job->prepare(localUuid, image, documentPath, versionNumber, parentVersionNumber,
                 window ? window->uploadDocument() : nullptr, storedOffline);
    if (!job->isReady()) {
        removeUpload(localUuid);
        return result(uploadNotPrepared);
    }
    return result(uploadQueued);
}

DialogVersionCreateBackground* DialogVersionCreateBackgroundManager::createUpload(const QUuid& localUuid,
                                                                                  KesvUploadWindow* window)
{
    if (queue_.contains(localUuid))
        return nullptr;
    auto* job = new DialogVersionCreateBackground(window);
    queue_.insert(localUuid, job);
    return job;
}

void DialogVersionCreateBackgroundManager::removeUpload(const QUuid& localUuid)
{
    const auto it = queue_.find(localUuid);
    if (it == queue_.end())
        return;
    DialogVersionCreateBackground* job = it.value();
    queue_.erase(it);
    if (job) {
        job->abort();
        job->deleteLater();
    }
    removePendingFiles(localUuid);
}

void DialogVersionCreateBackgroundManager::cancelAll(bool removeFiles)
{
    busy = true;
    const QMap<QUuid, DialogVersionCreateBackground*> jobs = std::exchange(queue_, {});
    for (auto it = jobs.cbegin(); it != jobs.cend(); ++it) {
        if (it.value()) {
            it.value()->abort();
            it.value()->deleteLater();
        }
        if (removeFiles) {
            // Nothing uploads these any more: their windows stop waiting.
            const QUuid windowUuid = pendingWindowOf(it.key());
            removePendingFiles(it.key());
            if (!windowUuid.isNull())
                emit uploadEnded(windowUuid, false, it.value() ? it.value()->versionNumber() : -1);
        }
    }
    busy = false;
}

void DialogVersionCreateBackgroundManager::dropWaitingUploadsOfArtwork(qint64 artworkId)
{
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QJsonObject sidecar = readSidecar(entry.absoluteFilePath());
        if (sidecar.isEmpty())
            continue;
        const QUuid localUuid = sidecarUuid(sidecar, QStringLiteral("localUuid"));
        const DialogVersionCreateBackground* job = upload(localUuid);
        if (job && !job->isRunning() && job->artworkId() == artworkId)
            removeUpload(localUuid);
    }
}

int DialogVersionCreateBackgroundManager::runningCount() const
{
    int count = 0;
    for (const DialogVersionCreateBackground* job : queue_)
        count += job && job->isRunning() ? 1 : 0;
    return count;
}

bool DialogVersionCreateBackgroundManager::isUploading(const QUuid& windowUuid) const
{
    if (windowUuid.isNull())
        return false;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
        const QJsonObject sidecar = readPendingSidecar(it.key());
        if (it.value() && sidecarUuid(sidecar, QStringLiteral("widgetChildUuid")) == windowUuid)
            return it.value()->isRunning();
    }
    return false;
}

bool DialogVersionCreateBackgroundManager::findUploadOfArtwork(qint64 artworkId, QUuid* localUuid) const
{
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
        if (it.value() && it.value()->artworkId() == artworkId) {
            *localUuid = it.key();
            return it.value()->isRunning();
        }
    }
    *localUuid = QUuid();
    return false;
}

DialogVersionCreateBackground* DialogVersionCreateBackgroundManager::uploadOfWindow(const QUuid& windowUuid) const
{
    if (windowUuid.isNull())
        return nullptr;
    for (DialogVersionCreateBackground* job : queue_) {
        if (job && job->windowUuid() == windowUuid)
            return job;
    }
    return nullptr;
}

DialogVersionCreateBackground* DialogVersionCreateBackgroundManager::upload(const QUuid& localUuid) const
{
    return queue_.value(localUuid, nullptr);
}

void DialogVersionCreateBackgroundManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_)
        tick();
}

void DialogVersionCreateBackgroundManager::tick()
{
    if (!Kesv::isLoggedIn() || busy || runningCount() >= maxRunning)
        return;
    if (isNetworkAccessible())
        offline = false;
    // Removals change the queue, so it is walked afresh at each step.
    for (const QUuid& localUuid : queue_.keys()) {
        DialogVersionCreateBackground* job = upload(localUuid);
        if (!job || job->isRunning() || !job->isReady())
            continue;
        if (offline) {
            if (lastEnd_.secsTo(QTime::currentTime()) < offlineRetrySeconds)
                continue;
        } else {
            job->setStoredOffline(false);
        }
        if (!checkPendingPair(pendingFilePathFor(localUuid), false)) {
            dropUpload(localUuid, true, false, job->versionNumber());
            continue;
        }
        connect(job, &DialogVersionCreateBackground::uploadEnd, this,
                &DialogVersionCreateBackgroundManager::onUploadEnd, Qt::UniqueConnection);
        job->run();
        return;
    }
}

void DialogVersionCreateBackgroundManager::onUploadEnd(bool success, int versionNumber, const QUuid& localUuid)
{
    lastEnd_ = QTime::currentTime();
    DialogVersionCreateBackground* job = upload(localUuid);
    if (job && !success) {
        const TVersionUploadError* error = job->lastError();
        if (!error)
            return;
        if (error->kind == 1 && !error->canceled)
            offline = true;
        if (!error->canceled && error->retryable) {
            job->forgetLastError();
            return;
        }
    } else if (job) {
        offline = false;
    } else if (!success) {
        return;
    }
    qDebug() << "removeFileUploader";
    if (job)
        job->forgetLastError();
    // The upload is no longer worked on: its window hears how it ended, failed or not.
    dropUpload(localUuid, true, success, versionNumber);
}

QUuid DialogVersionCreateBackgroundManager::pendingWindowOf(const QUuid& localUuid)
{
    return sidecarUuid(readPendingSidecar(localUuid), QStringLiteral("widgetChildUuid"));
}

void DialogVersionCreateBackgroundManager::dropUpload(const QUuid& localUuid, bool tell, bool success,
                                                      int versionNumber)
{
    // The window is told once the job and its pair are gone, since it may wait in an event loop.
    const QUuid windowUuid = tell ? pendingWindowOf(localUuid) : QUuid();
    removeUpload(localUuid);
    if (!windowUuid.isNull())
        emit uploadEnded(windowUuid, success, versionNumber);
}
