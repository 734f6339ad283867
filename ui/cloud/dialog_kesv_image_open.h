#pragma once

#include <QDialog>

#include <memory>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;

namespace Kesv {
class ImageBase;
class ImageVersion;
} // namespace Kesv

// The modal wait while a version of a cloud image comes down: the image is read anew (its latest
// version is the one opened when none is named), then the version, then its layered document, which is
// written into a private folder of this side. Accepted once the file is there, or at once, without a
// file, when the image has no version yet.
class DialogKesvImageOpen : public QDialog {
    Q_OBJECT

public:
    // The image is not owned; the reply is read into it. A version of -1 or below opens the latest.
    DialogKesvImageOpen(Kesv::ImageBase* image, int version, const QString& folder, QWidget* parent = nullptr);
    ~DialogKesvImageOpen() override;

    // After acceptance: the written document and the version it holds.
    const QString& localFilePath() const { return localFilePath_; }
    int versionNumber() const { return version_; }
    // Accepted without a file: the image has no version yet, so its first canvas is made anew.
    bool hasNoVersion() const { return noVersion_; }

    QLabel* label_message = nullptr;

public slots:
    // Aborts the running call and ends with 0.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onImageFetched(KesvApiError* error, KesvApiProxy* proxy);
    void onVersionFetched(KesvApiError* error, KesvApiProxy* proxy);
    void onFileDownloaded(KesvApiError* error, KesvApiProxy* proxy);

private:
    void start();
    void fetchVersion();
    void run(KesvApiProxy* proxy, void (DialogKesvImageOpen::*slot)(KesvApiError*, KesvApiProxy*));
    // Ends the call that reported; false when it is not the running one or it failed (the failure
    // shown and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy);
    void fail(int textId);

    Kesv::ImageBase* image_;
    int version_;
    QString folder_;
    bool started_ = false;
    bool noVersion_ = false;
    CloudCallChain calls_;
    std::unique_ptr<Kesv::ImageVersion> record_;
    QString localFilePath_;
};
