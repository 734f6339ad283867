/*
 * Opens a cloud image by a chain of steps: fetch the image, tell the user of missing permissions,
 * choose a version, choose one of its files and download it into the folder. Each step that needs
 * the service hands its successor to run, and steps whose data is already loaded go straight on.
 * The dialog accepts with a local path and content type, or with noVersion_ set when the image has
 * no stored version. The failures handled here end in reject.
 */
#include "ui/cloud/dialog_kesv_image_open.h"

#include <QMessageBox>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

enum class OpenText {
    preparing = 2000,
    retrievingImage = 2001,
    checkingPermissions = 2002,
    notAllowedToSave = 2003,
    noWritePermission = 2004,
    cannotApply = 2005,
    noModeratorPermission = 2006,
    retrievingVersion = 2007,
    checkingFormats = 2008,
    noValidImage = 2009,
    chooseValidVersion = 2010,
    unsupportedType = 2011,
    openingExport = 2012,
    retrievingData = 2013,
    cannotOpen = 2037,
};

// The bar's steps: one per message of the open, whichever of them the image's state skips.
constexpr int openStepCount = 12;

QString openText(OpenText id)
{
    return AppContext::instance().artworkInfoText(int(id));
}

// The layered documents a writer opens as they are; any other source opens as its flattened export.
bool isLayeredType(const QString& contentType)
{
    // The comparison is exact and case-sensitive, so a type with other capitals or an added
    // parameter counts as not layered.
    return contentType == QLatin1String("image/vnd.emberlyn")
        || contentType == QLatin1String("image/vnd.adobe.photoshop")
        || contentType == QLatin1String("image/vnd.kestrova.draftcomicitem");
}

void showBox(QMessageBox::Icon icon, OpenText text, OpenText informative)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setText(openText(text));
    box.setInformativeText(openText(informative));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
}

} // namespace

DialogKesvImageOpen::DialogKesvImageOpen(Kesv::ImageBase* image, int version, const QString& folder, QWidget* parent)
    : DialogNetworkProgressAccess(openText(OpenText::preparing), parent), image_(image), version_(version),
      folder_(folder)
{
    setObjectName(QStringLiteral("DialogKesvImageOpen"));
    setProgressSteps(openStepCount, 0);
}

DialogKesvImageOpen::~DialogKesvImageOpen()
{
    // The call goes before the records it fills.
    cancelRunning();
}

void DialogKesvImageOpen::step(int messageId)
{
    setMessage(openText(OpenText(messageId)));
    stepProgress();
}

// Shows the message and moves the bar before sending, then lets the answer call the next method. A
// call that cannot be sent would never answer, so the dialog fails at once.
template <class Endpoint>
void DialogKesvImageOpen::run(typename Endpoint::Args args, void (DialogKesvImageOpen::*next)(), int messageId)
{
    step(messageId);
    if (!sendCall<Endpoint>(std::move(args), stepAnswer<Endpoint>([this, next](auto&&) { (this->*next)(); })))
        fail();
}

void DialogKesvImageOpen::fail()
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(openText(OpenText::cannotOpen));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
    reject();
}

void DialogKesvImageOpen::failWithoutImage()
{
    showBox(QMessageBox::Warning, OpenText::noValidImage, OpenText::chooseValidVersion);
    reject();
}

void DialogKesvImageOpen::startNetworkAccess()
{
    if (!image_) {
        reject();
        return;
    }
    if (image_->isLoaded()) {
        // The skipped fetch still takes its step, so the bar advances as it would have with the
        // call.
        stepProgress();
        checkPermissions();
        return;
    }
    run<KesvEndpoint::ResourceFetch>({image_}, &DialogKesvImageOpen::checkPermissions, int(OpenText::retrievingImage));
}

void DialogKesvImageOpen::checkPermissions()
{
    // The boxes only tell what the user will not be able to do with the canvas; the open goes on.
    step(int(OpenText::checkingPermissions));
    // Writer is tested first, so a user who lacks both roles sees one box and not two.
    if (!image_->hasPermission(Kesv::PermissionRole::writer))
        showBox(QMessageBox::Information, OpenText::notAllowedToSave, OpenText::noWritePermission);
    else if (!image_->hasPermission(Kesv::PermissionRole::moderator))
        showBox(QMessageBox::Information, OpenText::cannotApply, OpenText::noModeratorPermission);
    chooseVersion();
}

void DialogKesvImageOpen::chooseVersion()
{
    const Kesv::ImageVersion& latest = image_->latestVersion();
    const Kesv::ImageVersion& applied = image_->appliedVersion();
    // Zero or less asks for the latest version: with 7 as the latest, 0 becomes 7. If 5 is asked
    // for and 5 is the applied version, that record is cloned; a number matching neither gets a
    // new record for that version. Later steps rely on version_ holding the real number.
    if (version_ <= 0) {
        // An image without a stored version has nothing to download: its first canvas is made anew.
        if (latest.isNull()) {
            version_ = -1;
            noVersion_ = true;
            accept();
            return;
        }
        record_.reset(latest.clone());
        version_ = record_->versionNumber();
    } else if (!latest.isNull() && latest.versionNumber() == version_) {
        record_.reset(latest.clone());
    } else if (!applied.isNull() && applied.versionNumber() == version_) {
        record_.reset(applied.clone());
    } else {
        record_ = Kesv::newImageVersion(*image_, version_);
    }
    // A record that is already loaded skips the fetch, and with it the number check in
    // onVersionFetched.
    if (record_->isLoaded()) {
        stepProgress();
        chooseFile();
        return;
    }
    run<KesvEndpoint::ResourceFetch>({record_.get()}, &DialogKesvImageOpen::onVersionFetched,
                                     int(OpenText::retrievingVersion));
}

void DialogKesvImageOpen::onVersionFetched()
{
    // A version is opened only as the version that was asked for.
    if (record_->versionNumber() != version_) {
        fail();
        return;
    }
    chooseFile();
}

void DialogKesvImageOpen::chooseFile()
{
    step(int(OpenText::checkingFormats));
    if (!record_->filesLoaded()) {
        failWithoutImage();
        return;
    }
    // The export is the default. A writer gets the source if it is layered: a Photoshop source is
    // opened itself, while image/png leads to the export after a box saying so. Users without the
    // writer role get the export with no box.
    Kesv::ImageFile* file = &record_->exportFile();
    if (image_->hasPermission(Kesv::PermissionRole::writer)) {
        Kesv::ImageFile& source = record_->sourceFile();
        if (!source.isNull() && isLayeredType(source.contentType()))
            file = &source;
        else
            showBox(QMessageBox::Information, OpenText::unsupportedType, OpenText::openingExport);
    }
    if (file->isNull()) {
        failWithoutImage();
        return;
    }
    // Points into record_, so record_ must not be replaced or reset until the download has been
    // read.
    file_ = file;
    run<KesvEndpoint::FileDownload>({file_, folder_}, &DialogKesvImageOpen::onFileDownloaded,
                                    int(OpenText::retrievingData));
}

void DialogKesvImageOpen::onFileDownloaded()
{
    // The download leaves its path in the file record. An empty path means there is nothing to
    // open, even though the call was answered.
    localFilePath_ = file_->localFilePath();
    if (localFilePath_.isEmpty()) {
        fail();
        return;
    }
    contentType_ = file_->contentType();
    accept();
}
