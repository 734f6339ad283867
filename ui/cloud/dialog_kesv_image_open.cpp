#include "ui/cloud/dialog_kesv_image_open.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// "This file cannot be opened."
constexpr int cannotOpenText = 2037;
// "Downloading..."
constexpr int downloadingText = 3100;

} // namespace

DialogKesvImageOpen::DialogKesvImageOpen(Kesv::ImageBase* image, int version, const QString& folder, QWidget* parent)
    : QDialog(parent)
    , image_(image)
    , version_(version)
    , folder_(folder)
{
    setObjectName(QStringLiteral("DialogKesvImageOpen"));
    setModal(true);
    AppContext::removeHelpButton(this);
    label_message = new QLabel(AppContext::instance().accountText(downloadingText), this);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogKesvImageOpen::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_message);
    layout->addWidget(busy);
    layout->addWidget(buttons);
}

DialogKesvImageOpen::~DialogKesvImageOpen()
{
    // The call goes before the records it fills.
    calls_.cancel();
}

void DialogKesvImageOpen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    start();
}

void DialogKesvImageOpen::reject()
{
    calls_.cancel();
    QDialog::reject();
}

void DialogKesvImageOpen::run(KesvApiProxy* proxy, void (DialogKesvImageOpen::*slot)(KesvApiError*, KesvApiProxy*))
{
    if (!calls_.run(proxy, this, slot))
        fail(cannotOpenText);
}

bool DialogKesvImageOpen::finishRunning(KesvApiError* error, KesvApiProxy* proxy)
{
    return calls_.finish(error, proxy, *this);
}

void DialogKesvImageOpen::fail(int textId)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(AppContext::instance().artworkInfoText(textId));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
    reject();
}

void DialogKesvImageOpen::start()
{
    if (!image_) {
        reject();
        return;
    }
    if (image_->isLoaded()) {
        fetchVersion();
        return;
    }
    run(new KesvResourceFetchProxy(image_, this), &DialogKesvImageOpen::onImageFetched);
}

void DialogKesvImageOpen::onImageFetched(KesvApiError* error, KesvApiProxy* proxy)
{
    if (finishRunning(error, proxy))
        fetchVersion();
}

void DialogKesvImageOpen::fetchVersion()
{
    if (version_ < 0)
        version_ = image_->latestVersion().versionNumber();
    // An image without a stored version has nothing to download: its first canvas is made anew.
    if (version_ <= 0) {
        version_ = -1;
        noVersion_ = true;
        accept();
        return;
    }
    record_ = std::make_unique<Kesv::ImageVersion>(image_->path(), version_);
    run(new KesvResourceFetchProxy(record_.get(), this), &DialogKesvImageOpen::onVersionFetched);
}

void DialogKesvImageOpen::onVersionFetched(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    // A version is opened only as the version that was asked for, with its document in place.
    if (record_->versionNumber() != version_ || !record_->filesLoaded() || record_->sourceFile().isNull()) {
        fail(cannotOpenText);
        return;
    }
    auto* download = new KesvFileDownloadProxy(&record_->sourceFile(), folder_, this);
    run(download, &DialogKesvImageOpen::onFileDownloaded);
}

void DialogKesvImageOpen::onFileDownloaded(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    localFilePath_ = record_->sourceFile().localFilePath();
    if (localFilePath_.isEmpty()) {
        fail(cannotOpenText);
        return;
    }
    accept();
}
