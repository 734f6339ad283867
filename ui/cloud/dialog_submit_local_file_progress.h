#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <memory>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;
class QProgressBar;
class QTemporaryDir;

namespace Kesv {
class FileUploadInfo;
class UploadFile;
class WebPublishIllustration;
} // namespace Kesv

// The modal progress of a post of a local file: the file is prepared (a native document becomes a PNG
// of its picture, any other file is copied under a name of its own) in a private folder, announced,
// uploaded and confirmed, and the post is created. Accepted when the post exists; rejected on a failure
// (shown) or on Cancel, which aborts the running call. The private folder goes with the dialog.
class DialogSubmitLocalFileProgress : public QDialog {
    Q_OBJECT

public:
    // The steps the bar counts.
    static constexpr int stepCount = 4;

    DialogSubmitLocalFileProgress(const QString& filePath, const QString& title, const QString& description,
                                  int ageRestriction, const QSize& imageSize, QWidget* parent = nullptr);
    ~DialogSubmitLocalFileProgress() override;

    // The post, once it is made; its contentsId names the new content.
    const Kesv::WebPublishIllustration* illustration() const { return illustration_.get(); }
    // The file that was (or is to be) uploaded.
    const QString& filePath() const { return filePath_; }

    QLabel* label_message = nullptr;
    QProgressBar* progressBar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void fileUploadCreated(KesvApiError* error, KesvApiProxy* proxy);
    void fileUploaded(KesvApiError* error, KesvApiProxy* proxy);
    void fileUploadCreateCompleted(KesvApiError* error, KesvApiProxy* proxy);
    void webPublishIllustrationCreated(KesvApiError* error, KesvApiProxy* proxy);

private:
    void stepProgress(int messageId);
    // Makes the file to upload in the private folder; false after showing why it cannot.
    bool prepareFile();
    void run(KesvApiProxy* proxy, void (DialogSubmitLocalFileProgress::*slot)(KesvApiError*, KesvApiProxy*));
    // Ends the call that reported; false when it is not the running one or it failed (the failure
    // shown and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy);
    void failWithSystemError();

    QString filePath_;
    QString title_;
    QString description_;
    int ageRestriction_;
    QSize imageSize_;
    int preparationTimer_ = 0;
    bool started_ = false;
    CloudCallChain calls_;
    std::unique_ptr<QTemporaryDir> tempDir_;
    std::unique_ptr<Kesv::UploadFile> uploadFile_;
    std::unique_ptr<Kesv::FileUploadInfo> uploadInfo_;
    std::unique_ptr<Kesv::WebPublishIllustration> illustration_;
};
