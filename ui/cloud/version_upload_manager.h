#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

// The background uploader of new cloud versions. No upload is queued by this program yet: nothing is
// uploading, no job is pending, and an upload is never started.
class DialogVersionCreateBackgroundManager : public QObject {
    Q_OBJECT

public:
    // What startUpload answers: refused while the image is being saved, or not started.
    static constexpr int uploadRefusedSaving = 1;
    static constexpr int uploadNotStarted = 2;

    explicit DialogVersionCreateBackgroundManager(QObject* parent = nullptr);

    bool isUploading(const QUuid& canvas) const;
    bool hasPendingJob(qint64 artworkId, QUuid& canvas) const;
    int uploadCount() const { return 0; }
    int startUpload(const QString& comment, int version, int parentVersion, const QUuid& canvas, bool offline);

    // The background choice kept between saves, and the flag the canvas sets around a save.
    bool rememberedBackground = false;
    bool busy = false;
};
