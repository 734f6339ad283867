#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QTimerEvent;
class WidgetChild;

namespace Kesv {
class ImageBase;
}

// Saves one canvas to the cloud and keeps the user waiting until the service has processed the upload:
// the canvas's own save (a first save, or a new version of its linked image) runs, then the wait lasts
// until the canvas reports the end of its background upload, then the image is fetched every half
// second until the service shows a thumbnail for it, and the canvas is linked to it at its latest
// version. 1 when linked; 0 when the save was refused, failed or cancelled.
class DialogKesvSyncFileSaveAsCloud : public QDialog {
    Q_OBJECT

public:
    static constexpr int startDelayMs = 100;
    static constexpr int pollIntervalMs = 500;

    // The window must outlive the dialog.
    DialogKesvSyncFileSaveAsCloud(const QString& text, WidgetChild* window, QWidget* parent = nullptr);
    ~DialogKesvSyncFileSaveAsCloud() override;

    // A new version of the linked image instead of a first save; set before the dialog runs.
    void setSaveAsNewVersion(bool on) { saveAsNewVersion_ = on; }

    QLabel* label_message = nullptr;

public slots:
    // Ends the wait: a fetch in progress finishes first, then nothing is linked.
    void reject() override;
    void onSaveFinished(Kesv::ImageBase* image);
    void onSaveFailed(Kesv::ImageBase* image);

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void startNetworkAccess();
    // Fetches the image anew and waits for the answer, whatever it is.
    void fetchImage();

    WidgetChild* window_;
    std::unique_ptr<Kesv::ImageBase> image_;
    bool cancelled_;
    bool started_ = false;
    int timerId_ = 0;
    bool saveAsNewVersion_ = false;
};

// Installs the dialog as the canvases' cloud-save wait: a new version for a canvas that carries an
// artwork id, else a first save.
void installCloudSaveWaitDialog();
