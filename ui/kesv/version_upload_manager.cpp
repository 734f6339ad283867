/*
 * Keeps one list of pending jobs that startUpload adds to, at most one per artwork, and finishJob
 * takes from, while the two queries look a job up by canvas or by artwork.
 */
#include "ui/kesv/version_upload_manager.h"

#include <algorithm>

#include "ui/kesv/kesv_image.h"

DialogVersionCreateBackgroundManager::DialogVersionCreateBackgroundManager(QObject* parent)
    : QObject(parent)
{
}

bool DialogVersionCreateBackgroundManager::isUploading(const QUuid& canvas) const
{
    return !canvas.isNull()
           && std::any_of(jobs_.begin(), jobs_.end(), [&canvas](const TJob& job) { return job.canvas == canvas; });
}

bool DialogVersionCreateBackgroundManager::hasPendingJob(qint64 artworkId, QUuid& canvas) const
{
    for (const TJob& job : jobs_)
        if (job.artworkId == artworkId) {
            canvas = job.canvas;
            return true;
        }
    canvas = QUuid();
    return false;
}

int DialogVersionCreateBackgroundManager::startUpload(const Kesv::ImageBase& image, const QString& comment,
                                                      int version, int parentVersion, const QUuid& canvas,
                                                      bool offline)
{
    // An image without a positive id or a null canvas is turned down before the pending lookup, so
    // neither gets into the list.
    if (canvas.isNull() || image.id() <= 0)
        return uploadNotStarted;
    QUuid holder;
    if (hasPendingJob(image.id(), holder))
        return uploadRefusedSaving;
    jobs_.push_back({canvas, image.id(), comment, version, parentVersion, offline});
    return uploadStarted;
}

void DialogVersionCreateBackgroundManager::finishJob(const QUuid& canvas, bool success, int versionNumber)
{
    const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&canvas](const TJob& j) { return j.canvas == canvas; });
    if (job == jobs_.end())
        return;
    // The job is removed before the signal, so a directly connected slot no longer meets it and
    // can start the artwork's next upload.
    jobs_.erase(job);
    emit uploadEnded(canvas, success, versionNumber);
}
