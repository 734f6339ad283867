#pragma once

#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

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
class DialogKesvImageOpen : public DialogNetworkProgressAccess {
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

protected:
    void startNetworkAccess() override;

private:
    // The steps after the version's fetch and the file's download.
    void onVersionFetched();
    void onFileDownloaded();
    void checkPermissions();
    void chooseVersion();
    void chooseFile();
    // Sends the endpoint's call with the step's message, its success going on to `next`; a call that
    // cannot go out fails the open.
    template <class Endpoint>
    void run(typename Endpoint::Args args, void (DialogKesvImageOpen::*next)(), int messageId);
    // The step's message with one more step of the bar.
    void step(int messageId);
    // "This file cannot be opened.", then the dialog ends with 0.
    void fail();
    // The version has no file this user may open.
    void failWithoutImage();

    Kesv::ImageBase* image_;
    int version_;
    QString folder_;
    bool noVersion_ = false;
    std::unique_ptr<Kesv::ImageVersion> record_;
    Kesv::ImageFile* file_ = nullptr;
    QString localFilePath_;
    QString contentType_;
};
