/*
 * Background uploads are answered for by fixed replies; the one input that matters is busy, which
 * selects the code that startUpload returns.
 */
#include "ui/cloud/version_upload_manager.h"

DialogVersionCreateBackgroundManager::DialogVersionCreateBackgroundManager(QObject* parent)
    : QObject(parent)
{
}

bool DialogVersionCreateBackgroundManager::isUploading(const QUuid&) const
{
    return false;
}

bool DialogVersionCreateBackgroundManager::hasPendingJob(qint64, QUuid& canvas) const
{
    // Clears the output to a null id, so a caller's earlier value does not survive.
    canvas = QUuid();
    return false;
}

int DialogVersionCreateBackgroundManager::startUpload(const QString&, int, int, const QUuid&, bool)
{
    return busy ? uploadRefusedSaving : uploadNotStarted;
}
