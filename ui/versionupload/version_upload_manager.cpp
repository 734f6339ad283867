/*
 * Runs uploads from a queue of jobs, each backed by a pair on disk: a .kzp document and a .json
 * sidecar under the same uuid name. The disk outlives the program, so the constructor clears up
 * half pairs and queues those not marked as failed. startUpload admits a pair, tick starts at most
 * one job per pass, and onUploadEnd drops the pair, lets it wait for another try or keeps it as
 * failed. queue_ and retries_ share the uuid as key and lose their entries together. While busy is
 * set, tick starts nothing.
 */
#include "ui/versionupload/version_upload_manager.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/base/elapsed_clock.h"
#include "engine/base/msec_timer.h"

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

// A missing or malformed value gives the null uuid, which callers must expect.
QUuid sidecarUuid(const QJsonObject& sidecar, const QString& key)
{
    return QUuid::fromString(sidecar.value(key).toString());
}

int sidecarInt(const QJsonObject& sidecar, const QString& key)
{
    return sidecar.value(key).toInt(0);
}

} // namespace

// Half pairs are cleared before the queue is filled, and the timer starts last, so tick first sees
// a finished queue.
DialogVersionCreateBackgroundManager::DialogVersionCreateBackgroundManager(QObject* parent)
    : QObject(parent), lastEndMsec_(tolv::elapsedMsec()), ticker_(new tolv::MsecTimer(this))
{
    removeOrphanFiles();
    resumePendingPairs();
    ticker_->setCallback([this] { tick(); });
    ticker_->start(tickMs);
}

DialogVersionCreateBackgroundManager::~DialogVersionCreateBackgroundManager()
{
    ticker_->stop();
    // This sweep needs queue_ still filled: after cancelAll each pair not marked as failed would
    // look unqueued and be deleted.
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QString path = entry.absoluteFilePath();
        const QJsonObject sidecar = readSidecar(path);
        if (sidecar.isEmpty()) {
            recoverDocument(path);
            continue;
        }
        // The pair goes by its own names, whatever uuid its sidecar states.
        if (!sidecarFailed(sidecar) && !queue_.contains(sidecarUuid(sidecar, QStringLiteral("localUuid")))) {
            QFile::remove(path);
            QFile::remove(sidecarPathFor(path));
        }
    }
    // The files of queued pairs stay, so the next start can resume them.
    cancelAll(false);
}

void DialogVersionCreateBackgroundManager::removeOrphanFiles()
{
    // Bit 1 stands for a document and bit 2 for a sidecar of that base name: 3 is a whole pair, 1
    // a lone document, 2 a lone sidecar.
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
        // A document is whole once its rename is done: without its sidecar it is still the user's work.
        if (it.value() == 1)
            recoverDocument(folder + it.key() + documentSuffix);
        QFile::remove(folder + it.key() + sidecarSuffix);
    }
}

// Moves a document out of the pending folder and notes its new path for the report to the user.
// Callers that go on to delete the pair must call this first.
void DialogVersionCreateBackgroundManager::recoverDocument(const QString& path)
{
    const QString folder = recoveredFolder();
    if (folder.isEmpty() || !QFile::exists(path))
        return;
    // Only a folder created here is narrowed to its owner; one that exists keeps its permissions.
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString target = folder + QFileInfo(path).fileName();
    // QFile::rename refuses an existing target, so an earlier file of this name has to go first.
    QFile::remove(target);
    // The sidecar is deleted only after the document has moved; a failed move leaves both where
    // they were.
    if (QFile::rename(path, target)) {
        recovered_.append(target);
        QFile::remove(sidecarPathFor(path));
    }
}

QString DialogVersionCreateBackgroundManager::recoveredFolder()
{
    if (networkTempDir().isEmpty())
        return QString();
    // The folder lies beside the pending one: a pending folder /data/pending gives
    // /data/network_recovered/.
    QDir folder(networkTempDir());
    return folder.cdUp() ? folder.absolutePath() + QStringLiteral("/network_recovered/") : QString();
}

void DialogVersionCreateBackgroundManager::resumePendingPairs()
{
    // The later save of an artwork replaces an earlier one when both are queued, so the pairs are taken
    // in the order they were saved, whatever order the file system lists them in.
    struct TPair {
        QString path;
        QDateTime saved;
    };
    std::vector<TPair> pairs;
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QString path = entry.absoluteFilePath();
        if (!checkPendingPair(path, false)) {
            recoverDocument(path);
            continue;
        }
        pairs.push_back({path, QFileInfo(sidecarPathFor(path)).lastModified()});
    }
    // Equal times are settled by path, so the order is the same on each start.
    std::stable_sort(pairs.begin(), pairs.end(), [](const TPair& a, const TPair& b) {
        return a.saved != b.saved ? a.saved < b.saved : a.path < b.path;
    });
    for (const TPair& pair : pairs) {
        // A pair marked as failed waits on disk for the user's decision and is not queued by
        // itself.
        if (!sidecarFailed(readSidecar(pair.path)))
            queuePendingPair(pair.path);
    }
}

// Rebuilds from the sidecar the image that a window would otherwise supply, then takes the same
// way in as a new save. The null window makes the job read the document from disk.
int DialogVersionCreateBackgroundManager::queuePendingPair(const QString& path)
{
    const QJsonObject sidecar = readSidecar(path);
    const Kesv::Artwork generic(Kesv::artworkTypeFromString(sidecar.value(QStringLiteral("artworkType")).toString()),
                                Kesv::jsonInteger(sidecar, QStringLiteral("artworkId")),
                                Kesv::jsonInteger(sidecar, QStringLiteral("parentId")));
    std::unique_ptr<Kesv::ResourceBase> resource = generic.create();
    auto* image = dynamic_cast<Kesv::ImageBase*>(resource.get());
    // Not an image: left unqueued, so the end of the run deletes it.
    if (!image)
        return uploadNotPrepared;
    image->setRequesterPermission(
        Kesv::permissionRoleFromString(sidecar.value(QStringLiteral("requesterPermission")).toString()));
    const QJsonObject kesvImage = sidecar.value(QStringLiteral("kesvImage")).toObject();
    image->setTitle(kesvImage.value(QStringLiteral("title")).toString());
    image->setDescription(kesvImage.value(QStringLiteral("description")).toString());
    const QJsonValue mode = kesvImage.value(QStringLiteral("colorMode"));
    // The sidecar may state the mode as a name or as a number; a value that is neither a string
    // nor a whole number counts as 1.
    image->setColorMode(mode.isString() ? Kesv::colorModeFromString(mode.toString()) : mode.toInt(1));
    return startUpload(image, path, sidecarInt(sidecar, QStringLiteral("versionNumber")),
                       sidecarInt(sidecar, QStringLiteral("parentVersionNumber")), nullptr, false);
}

// Takes a pair into the queue, with at most one upload per artwork: a running one makes this call
// refuse, a waiting one is replaced. The checks that can refuse come before the replacement, so a
// refused pair does not cost the waiting one its place.
int DialogVersionCreateBackgroundManager::startUpload(const Kesv::ImageBase* image, const QString& documentPath,
                                                      int versionNumber, int parentVersionNumber,
                                                      KesvUploadWindow* window, bool storedOffline)
{
    // busy goes back to its former value, not simply to false, so a caller that had already set it
    // keeps tick out. Each return below therefore has to go through result.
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
    // If other is this very pair, dropping it would delete the files about to be queued; it is
    // left alone and createUpload refuses it as already queued.
    if (!other.isNull() && other != localUuid) {
        // The newer save replaces the waiting one. Its window hears of it unless it is the one saving.
        const QUuid windowUuid = window ? window->uploadWindowUuid() : QUuid();
        const bool tell = pendingWindowOf(other) != windowUuid;
        // The version number is read while the job is still in the queue; findUploadOfArtwork
        // names only entries that have a job, so the pointer is not null here.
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
    // The job has no QObject parent, so whoever takes it out of the queue must also delete it.
    auto* job = new DialogVersionCreateBackground(window);
    queue_.insert(localUuid, job);
    return job;
}

// Takes out the job, its retry wait and the pair's files. Where the document must survive, move it
// away first, as tick does, or leave the queue without this method, as keepFailed does.
void DialogVersionCreateBackgroundManager::removeUpload(const QUuid& localUuid)
{
    const auto it = queue_.find(localUuid);
    if (it == queue_.end())
        return;
    DialogVersionCreateBackground* job = it.value();
    queue_.erase(it);
    retries_.remove(localUuid);
    if (job) {
        job->abort();
        // Removal can happen inside the job's own uploadEnd, with its code still on the stack, so
        // a direct delete would pull the object from under it.
        job->deleteLater();
    }
    removePendingFiles(localUuid);
}

void DialogVersionCreateBackgroundManager::cancelAll(bool removeFiles)
{
    busy = true;
    // The queue is emptied before the loop, so whoever reacts to uploadEnded finds none of these
    // jobs in it.
    const QMap<QUuid, DialogVersionCreateBackground*> jobs = std::exchange(queue_, {});
    retries_.clear();
    for (auto it = jobs.cbegin(); it != jobs.cend(); ++it) {
        if (it.value()) {
            it.value()->abort();
            it.value()->deleteLater();
        }
        if (removeFiles) {
            // Nothing uploads these any more: their windows stop waiting.
            const QUuid windowUuid = pendingWindowOf(it.key());
            // The window's uuid comes from the sidecar, so it had to be read before the files go.
            removePendingFiles(it.key());
            if (!windowUuid.isNull())
                emit uploadEnded(windowUuid, false, it.value() ? it.value()->versionNumber() : -1);
        }
    }
    busy = false;
}

// Walks the files and not queue_, so removeUpload can erase entries without upsetting the loop. A
// running upload stays, and so does a pair marked as failed, which has no job in the queue. No
// window is told.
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

// Matches by the uuid in the sidecar, so pairs resumed without a window are found too, while
// uploadOfWindow asks the job for its live window. The first match decides the answer.
bool DialogVersionCreateBackgroundManager::isUploading(const QUuid& windowUuid) const
{
    // A sidecar without a window also reads as the null uuid, so a null argument would match a
    // stranger's upload.
    if (windowUuid.isNull())
        return false;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
        const QJsonObject sidecar = readPendingSidecar(it.key());
        if (it.value() && sidecarUuid(sidecar, QStringLiteral("widgetChildUuid")) == windowUuid)
            return it.value()->isRunning();
    }
    return false;
}

// Gives two answers: localUuid names the artwork's queued job, or is null if there is none, and
// the return value tells whether that job runs. False with a uuid set thus means a waiting upload.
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
    // A job whose window is gone answers the null uuid, so a null argument would match it.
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

// Starts the first queued job that is ready and whose wait is over. A start needs a login, busy
// unset and fewer than maxRunning jobs under way.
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
        const int64_t now = tolv::elapsedMsec();
        if (offline) {
            // While offline, jobs share one wait, counted from the end of the last run; the try
            // that follows clears offline if it succeeds.
            if (now - lastEndMsec_ < int64_t(offlineRetrySeconds) * 1000)
                continue;
        } else {
            job->setStoredOffline(false);
        }
        // A job's own wait after a failed run; others in the queue may go ahead of it meanwhile.
        const auto retry = retries_.constFind(localUuid);
        if (retry != retries_.cend() && now < retry->dueMsec)
            continue;
        const QString path = pendingFilePathFor(localUuid);
        if (!checkPendingPair(path, false)) {
            // A document that lost its sidecar is still the user's work.
            const QUuid windowUuid = pendingWindowOf(localUuid);
            // The document is moved away first, because removeUpload deletes what is left of the
            // pair. job can still be read afterwards, since deleteLater frees it only once control
            // is back in the event loop.
            recoverDocument(path);
            removeUpload(localUuid);
            if (!windowUuid.isNull())
                emit uploadEnded(windowUuid, false, job->versionNumber());
            continue;
        }
        // A job can run several times; without the unique connection its second end would reach
        // onUploadEnd twice.
        connect(job, &DialogVersionCreateBackground::uploadEnd, this,
                &DialogVersionCreateBackgroundManager::onUploadEnd, Qt::UniqueConnection);
        job->run();
        // The running count was checked once for this pass, so a second start here could exceed
        // maxRunning.
        return;
    }
}

void DialogVersionCreateBackgroundManager::onUploadEnd(bool success, int versionNumber, const QUuid& localUuid)
{
    // Set first, because backOff counts the next wait from this moment.
    lastEndMsec_ = tolv::elapsedMsec();
    DialogVersionCreateBackground* job = upload(localUuid);
    if (job && !success) {
        const TVersionUploadError* error = job->lastError();
        // A failure without an error object, such as a missing service address, says nothing
        // against the pair, so it stays queued and is tried again later.
        if (!error) {
            backOff(localUuid);
            return;
        }
        const bool network = error->kind == 1 && !error->canceled;
        if (network)
            offline = true;
        // A canceled run is not repeated by itself, even if its error is retryable: it goes on to
        // keepFailed.
        if (!error->canceled && error->retryable) {
            job->forgetLastError();
            // The network has its own wait (offline); a service that fails otherwise is asked less often.
            if (!network)
                backOff(localUuid);
            return;
        }
        job->forgetLastError();
        keepFailed(localUuid, versionNumber);
        return;
    }
    // From here the job has either succeeded or left the queue. A success without a job can still
    // be told to its window; a failure without one leaves nothing to do.
    if (job)
        offline = false;
    else if (!success)
        return;
    qDebug() << "removeFileUploader";
    if (job)
        job->forgetLastError();
    dropUpload(localUuid, true, success, versionNumber);
}

// Doubles the pair's wait with each failure up to the maximum. With a first delay of 1000 and a
// maximum of 5000, say, the waits would be 1000, 2000, 4000, 5000 and then 5000 again.
void DialogVersionCreateBackgroundManager::backOff(const QUuid& localUuid)
{
    TRetry& retry = retries_[localUuid];
    retry.delayMsec = retry.delayMsec == 0 ? retryFirstDelayMsec : std::min(retry.delayMsec * 2, retryMaxDelayMsec);
    retry.dueMsec = lastEndMsec_ + retry.delayMsec;
}

void DialogVersionCreateBackgroundManager::keepFailed(const QUuid& localUuid, int versionNumber)
{
    // The pair is the version the user saved: it leaves the queue but stays on disk until the user
    // retries it, saves it as a local file or discards it.
    const QUuid windowUuid = pendingWindowOf(localUuid);
    const QString path = pendingFilePathFor(localUuid);
    if (!setPairFailed(path, true)) {
        // A sidecar that can no longer be written is no pair to keep: its document is kept alone.
        recoverDocument(path);
    }
    DialogVersionCreateBackground* job = upload(localUuid);
    // removeUpload would delete the pair's files, so the job is taken out by hand here.
    queue_.remove(localUuid);
    retries_.remove(localUuid);
    if (job) {
        job->abort();
        job->deleteLater();
    }
    if (!windowUuid.isNull())
        emit uploadEnded(windowUuid, false, versionNumber);
    emit uploadKeptAsFailed(localUuid);
}

QList<QUuid> DialogVersionCreateBackgroundManager::failedUploads() const
{
    struct TFailed {
        QUuid uuid;
        QDateTime saved;
    };
    std::vector<TFailed> failed;
    for (const QFileInfo& entry : listPendingFiles({QStringLiteral("*.kzp")})) {
        const QJsonObject sidecar = readSidecar(entry.absoluteFilePath());
        const QUuid uuid = sidecarUuid(sidecar, QStringLiteral("localUuid"));
        // Other calls find a pair by uuid alone, so one whose file is not named after the uuid in
        // its sidecar is left out.
        if (sidecarFailed(sidecar) && !uuid.isNull() && QFileInfo(pendingFilePathFor(uuid)) == entry)
            failed.push_back({uuid, QFileInfo(sidecarPathFor(entry.absoluteFilePath())).lastModified()});
    }
    // The earliest save comes first, going by the time of the sidecar file.
    std::stable_sort(failed.begin(), failed.end(),
                     [](const TFailed& a, const TFailed& b) { return a.saved < b.saved; });
    QList<QUuid> uuids;
    for (const TFailed& entry : failed)
        uuids.append(entry.uuid);
    return uuids;
}

// Empty when the sidecar or the title in it is missing; offerFailedUpload then suggests the uuid
// as the file name.
QString DialogVersionCreateBackgroundManager::failedUploadTitle(const QUuid& localUuid)
{
    return readPendingSidecar(localUuid)
        .value(QStringLiteral("kesvImage"))
        .toObject()
        .value(QStringLiteral("title"))
        .toString();
}

int DialogVersionCreateBackgroundManager::retryFailedUpload(const QUuid& localUuid)
{
    const QString path = pendingFilePathFor(localUuid);
    // The mark is cleared before queuing: a queued pair still marked as failed would not be
    // resumed after a restart.
    if (!sidecarFailed(readSidecar(path)) || !setPairFailed(path, false))
        return uploadNotPrepared;
    const int result = queuePendingPair(path);
    // Refused because the artwork's upload runs: the pair stays failed, to be retried later.
    if (result == uploadRefusedRunning)
        setPairFailed(path, true);
    return result;
}

bool DialogVersionCreateBackgroundManager::saveFailedUploadAs(const QUuid& localUuid, const QString& target)
{
    const QString path = pendingFilePathFor(localUuid);
    if (!sidecarFailed(readSidecar(path)) || !QFile::exists(path))
        return false;
    // Copied beside the target and renamed over it, so a cut-off copy never replaces the target.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy refuses an existing target, so a partial file left by an earlier try would block
    // this one.
    QFile::remove(partial);
    if (!QFile::copy(path, partial))
        return false;
    std::error_code failed;
    // Unlike QFile::rename this replaces an existing target, and with the error code it reports
    // failure without throwing.
    std::filesystem::rename(partial.toStdU16String(), target.toStdU16String(), failed);
    if (failed) {
        QFile::remove(partial);
        return false;
    }
    // The pair goes only once the local file is in place; each failure above leaves it as it was,
    // to be tried again.
    removePendingFiles(localUuid);
    return true;
}

void DialogVersionCreateBackgroundManager::discardFailedUpload(const QUuid& localUuid)
{
    // Only a pair marked as failed is deleted, so a queued or running upload cannot lose its files
    // this way.
    if (sidecarFailed(readPendingSidecar(localUuid)))
        removePendingFiles(localUuid);
}

QUuid DialogVersionCreateBackgroundManager::pendingWindowOf(const QUuid& localUuid)
{
    return sidecarUuid(readPendingSidecar(localUuid), QStringLiteral("widgetChildUuid"));
}

// Removes an upload with its files and, if tell is set, reports its end to the window named in the
// sidecar. That uuid has to be read first, since the sidecar goes with the pair.
void DialogVersionCreateBackgroundManager::dropUpload(const QUuid& localUuid, bool tell, bool success,
                                                      int versionNumber)
{
    // The window is told once the job and its pair are gone, since it may wait in an event loop.
    const QUuid windowUuid = tell ? pendingWindowOf(localUuid) : QUuid();
    removeUpload(localUuid);
    if (!windowUuid.isNull())
        emit uploadEnded(windowUuid, success, versionNumber);
}
