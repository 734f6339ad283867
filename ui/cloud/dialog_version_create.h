#pragma once

#include <QString>
#include <QUuid>

#include <functional>

#include "ui/cloud/dialog_network_progress_access.h"

class DialogVersionCreateBackgroundManager;
class KesvApiError;
class KesvUploadWindow;

namespace Kesv {
class ImageBase;
}

// The foreground half of a cloud save of a canvas linked to an image: it checks the image on the
// service (the user may write it, it is not locked, nobody saved a newer version, with a question that
// allows a branch) unless told to skip the check, and writes the pending pair, the document and its
// sidecar, for the background uploader. It uploads nothing. Accepted exactly when the pair is written;
// a refusal, a failed write or Cancel leaves nothing of the pair behind.
class DialogVersionCreate : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // The steps the bar counts.
    static constexpr int stepCount = 4;

    // The points of the pair's writing at which the program may be cut off: the document is in place,
    // the sidecar is written but not yet renamed into place, the pair is whole.
    enum class WritePoint { DocumentInPlace, SidecarUncommitted, PairWhole };
    // Called at each point; empty in the program. A test sees the folder there as a cut-off run leaves it.
    static std::function<void(WritePoint)>& writeProbe();

    // The image is refreshed in place by the check. A prepared file already holds the document and is
    // moved into the pending folder; empty, the window's document is written there. The uploader
    // loses the waiting uploads of the artwork when the check is skipped.
    DialogVersionCreate(Kesv::ImageBase* image, KesvUploadWindow* window, const QUuid& localUuid,
                        const QString& preparedFilePath, bool skipCheck, DialogVersionCreateBackgroundManager* uploader,
                        QWidget* parent = nullptr);
    ~DialogVersionCreate() override;

    // The pending document once written.
    const QString& writtenFilePath() const { return writtenDocumentPath_; }

    // The check did not take place (skipped, or the image could not be fetched).
    bool checkFailed = false;
    // The pair has been written.
    bool written = false;

public slots:
    // Deletes whatever of the pair was written, then closes on the next tick. Once the pair is whole and
    // the dialog accepted, it does nothing.
    void reject() override;

protected:
    void startNetworkAccess() override;

private slots:
    void accessStart();
    void onImageFetchFinished(KesvApiError* error);

private:
    // The step's message with one more step of the bar.
    void step(int textId);
    // The three refusals of the check, each with its box; true when the save may go on.
    bool checkImage();
    bool writePendingFiles();
    // The failed save's warning naming the path; false.
    bool showSaveFailure(const QString& path);
    void writeAndClose();

    Kesv::ImageBase* image_;
    KesvUploadWindow* window_;
    DialogVersionCreateBackgroundManager* uploader_;
    QUuid localUuid_;
    QString preparedFilePath_;
    QString writtenDocumentPath_;
    QString writtenSidecarPath_;
    bool skipCheck_;
    bool closing_ = false;
};
