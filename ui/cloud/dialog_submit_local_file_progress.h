#pragma once

#include <QFutureWatcher>
#include <QSize>
#include <QString>

#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

class QTemporaryDir;

namespace Kesv {
class FileUploadInfo;
class UploadFile;
class WebPublishIllustration;
} // namespace Kesv

// What the preparation of a post made: the file to upload in the private folder and its descriptor
// (type, size, MD5); a null file when nothing could be made.
struct TSubmitPreparation {
    std::shared_ptr<QTemporaryDir> folder;
    std::unique_ptr<Kesv::UploadFile> file;
};

// Makes the file to upload in a new private folder below `tempFolder`: a native document becomes the PNG
// of its picture, any other file is copied under a name of its own. It touches only its own document and
// files, so it runs off the GUI thread.
std::shared_ptr<TSubmitPreparation> prepareSubmitFile(const QString& source, const QString& tempFolder);

// The modal progress of a post of a local file: the file is prepared off the GUI thread while the
// dialog shows "Preparing ...", then announced, uploaded and confirmed, and the post is created.
// Accepted when the post exists; rejected on a failure (shown) or on Cancel, which aborts the running
// call or drops the preparation still under way. The private folder goes with the dialog, or with a
// preparation that ends after it.
class DialogSubmitLocalFileProgress : public DialogNetworkProgressAccess {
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
    // A contest entry: the post is made under the contest's code.
    void setContestMasterCode(const QString& code) { contestMasterCode_ = code; }

public slots:
    void reject() override;

protected:
    void startNetworkAccess() override;

private slots:
    void filePrepared();
    void fileUploadCreated();
    void fileUploaded();
    void fileUploadCreateCompleted();
    void webPublishIllustrationCreated();

private:
    // The step's message with one more step of the bar.
    void step(int messageId);
    // Sends the endpoint's call, its success going on to `next`; a call that cannot go out ends the
    // submission with the system error.
    template <class Endpoint>
    void run(typename Endpoint::Args args, void (DialogSubmitLocalFileProgress::*next)());
    void failWithSystemError();

    QString filePath_;
    QString title_;
    QString description_;
    int ageRestriction_;
    QSize imageSize_;
    QString contestMasterCode_;
    QFutureWatcher<std::shared_ptr<TSubmitPreparation>> preparation_;
    std::shared_ptr<QTemporaryDir> tempDir_;
    std::unique_ptr<Kesv::UploadFile> uploadFile_;
    std::unique_ptr<Kesv::FileUploadInfo> uploadInfo_;
    std::unique_ptr<Kesv::WebPublishIllustration> illustration_;
};
