#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

#include <vector>

namespace Kesv {
class ImageBase;
}

// The background uploader of new cloud versions. It keeps one job per image being saved and reports
// the end of every job, failed or not, so that nobody waits for a canvas's cloud save for ever. The
// network side of a job comes with the cloud upload feature; until then only finishJob ends one.
class DialogVersionCreateBackgroundManager : public QObject {
    Q_OBJECT

public:
    // What startUpload answers: refused while the image is being saved, or not started.
    static constexpr int uploadRefusedSaving = 1;
    static constexpr int uploadNotStarted = 2;
    static constexpr int uploadStarted = 0;

    explicit DialogVersionCreateBackgroundManager(QObject* parent = nullptr);

    // A version of the canvas is being uploaded.
    bool isUploading(const QUuid& canvas) const;
    // A job for the artwork waits or runs; canvas receives the id of the canvas it came from.
    bool hasPendingJob(qint64 artworkId, QUuid& canvas) const;
    int uploadCount() const { return int(jobs_.size()); }
    int startUpload(const Kesv::ImageBase& image, const QString& comment, int version, int parentVersion,
                    const QUuid& canvas, bool offline);
    // The job of the canvas ends; with success the image has the new version.
    void finishJob(const QUuid& canvas, bool success, int versionNumber);

    // The background choice kept between saves, and the flag the canvas sets around a save.
    bool rememberedBackground = false;
    bool busy = false;

signals:
    // Every end after which no job of the canvas is worked on.
    void uploadEnded(const QUuid& canvas, bool success, int versionNumber);

private:
    struct TJob {
        QUuid canvas;
        qint64 artworkId;
        QString comment;
        int version;
        int parentVersion;
        bool offline;
    };
    std::vector<TJob> jobs_;
};
