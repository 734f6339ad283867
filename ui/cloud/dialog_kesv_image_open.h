#pragma once

#include <QDialog>

#include <memory>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;

namespace Kesv {
class ImageBase;
class ImageFile;
class ImageVersion;
} // namespace Kesv

// The modal wait while a version of a cloud image comes down: the image is read unless it is loaded, the
// user told what the role will not allow, the version taken from the image when it is the latest or the
// applied one (else read), and its file written into a private folder of this side: the layered document
// for a writer, the flattened export for a reader or when the source is not a layered type. Accepted once
// the file is there, or at once, without a file, when the image has no version yet.
class DialogKesvImageOpen : public QDialog {
    Q_OBJECT

public:
    // The image is not owned; the reply is read into it. A version of 0 or below opens the latest.
    DialogKesvImageOpen(Kesv::ImageBase* image, int version, const QString& folder, QWidget* parent = nullptr);
    ~DialogKesvImageOpen() override;

    // After acceptance: the written document and the version it holds.
    const QString& localFilePath() const { return localFilePath_; }
    int versionNumber() const { return version_; }
    // Accepted without a file: the image has no version yet, so its first canvas is made anew.
    bool hasNoVersion() const { return noVersion_; }
    // The content type of the written file, as the service named it.
    const QString& contentType() const { return contentType_; }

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
    void checkPermissions();
    void chooseVersion();
    void chooseFile();
    void run(KesvApiProxy* proxy, void (DialogKesvImageOpen::*slot)(KesvApiError*, KesvApiProxy*));
    // Ends the call that reported; false when it is not the running one or it failed (the failure
    // shown and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy);
    // "This file cannot be opened.", then the dialog ends with 0.
    void fail();
    // The version has no file this user may open.
    void failWithoutImage();

    Kesv::ImageBase* image_;
    int version_;
    QString folder_;
    bool started_ = false;
    bool noVersion_ = false;
    CloudCallChain calls_;
    std::unique_ptr<Kesv::ImageVersion> record_;
    Kesv::ImageFile* file_ = nullptr;
    QString localFilePath_;
    QString contentType_;
};
