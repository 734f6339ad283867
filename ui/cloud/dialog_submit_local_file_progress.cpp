#include "ui/cloud/dialog_submit_local_file_progress.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QUuid>

#include "app/app_context.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/io/png_document.h"
#include "ui/cloud/dialog_network_progress_access.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

constexpr int preparingText = 10040;
constexpr int uploadingText = 10041;
constexpr int submittingText = 10042;
constexpr int systemErrorText = 9706;
constexpr int preparationDelayMs = 100;
// The colour PNG of the flattened document.
constexpr int32_t colourPng = 2;

QString compactUuidName(const QString& suffix)
{
    return QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') + suffix;
}

} // namespace

DialogSubmitLocalFileProgress::DialogSubmitLocalFileProgress(const QString& filePath, const QString& title,
                                                             const QString& description, int ageRestriction,
                                                             const QSize& imageSize, QWidget* parent)
    : QDialog(parent), filePath_(filePath), title_(title), description_(description), ageRestriction_(ageRestriction),
      imageSize_(imageSize)
{
    setObjectName(QStringLiteral("DialogSubmitLocalFileProgress"));
    layOutNetworkProgress(this, label_message, progressBar, stepCount);
}

DialogSubmitLocalFileProgress::~DialogSubmitLocalFileProgress()
{
    // The call goes before the records it fills.
    calls_.cancel();
}

void DialogSubmitLocalFileProgress::reject()
{
    calls_.cancel();
    if (preparationTimer_ != 0) {
        killTimer(preparationTimer_);
        preparationTimer_ = 0;
    }
    QDialog::reject();
}

void DialogSubmitLocalFileProgress::stepProgress(int messageId)
{
    progressBar->setValue(progressBar->value() + 1);
    label_message->setText(AppContext::instance().messageText(messageId));
}

void DialogSubmitLocalFileProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    stepProgress(preparingText);
    // The preparation blocks: it starts once the first message has been painted.
    preparationTimer_ = startTimer(preparationDelayMs, Qt::CoarseTimer);
}

void DialogSubmitLocalFileProgress::timerEvent(QTimerEvent* event)
{
    QDialog::timerEvent(event);
    if (event->timerId() != preparationTimer_ || preparationTimer_ == 0)
        return;
    killTimer(preparationTimer_);
    preparationTimer_ = 0;
    if (!prepareFile())
        return;
    uploadFile_ = std::make_unique<Kesv::UploadFile>();
    uploadFile_->importFromFileName(filePath_);
    uploadInfo_ = std::make_unique<Kesv::FileUploadInfo>();
    run(new KesvFileUploadCreateProxy(uploadFile_.get(), uploadInfo_.get(), this),
        &DialogSubmitLocalFileProgress::fileUploadCreated);
}

void DialogSubmitLocalFileProgress::failWithSystemError()
{
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setText(AppContext::instance().messageText(systemErrorText));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
    reject();
}

bool DialogSubmitLocalFileProgress::prepareFile()
{
    const QString temp = tempFolderPath();
    if (!temp.isEmpty())
        tempDir_ = std::make_unique<QTemporaryDir>(temp + QStringLiteral("post-XXXXXX"));
    if (!tempDir_ || !tempDir_->isValid()) {
        failWithSystemError();
        return false;
    }
    const QString suffix = QFileInfo(filePath_).suffix().toLower();
    if (suffix != QLatin1String("kzp")) {
        const QString copy = tempDir_->filePath(compactUuidName(suffix));
        if (!QFile::copy(filePath_, copy)) {
            failWithSystemError();
            return false;
        }
        filePath_ = copy;
        return true;
    }
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    if (!tolv::loadKzpFile(document, filePath_.toStdU16String(), nullptr, load, nullptr)) {
        failWithSystemError();
        return false;
    }
    tolv::TExportOptions options;
    tolv::getExportBackground(options, document);
    const QString png = tempDir_->filePath(compactUuidName(QStringLiteral("png")));
    if (tolv::exportDocumentPng(png.toStdU16String(), document, options, colourPng, true, false) == 0) {
        filePath_ = png;
        return true;
    }
    // A picture that cannot be written goes up as the document itself.
    const QString copy = tempDir_->filePath(compactUuidName(QStringLiteral("kzp")));
    if (!QFile::copy(filePath_, copy)) {
        failWithSystemError();
        return false;
    }
    filePath_ = copy;
    return true;
}

void DialogSubmitLocalFileProgress::run(KesvApiProxy* proxy,
                                        void (DialogSubmitLocalFileProgress::*slot)(KesvApiError*, KesvApiProxy*))
{
    if (!calls_.run(proxy, this, slot))
        failWithSystemError();
}

bool DialogSubmitLocalFileProgress::finishRunning(KesvApiError* error, KesvApiProxy* proxy)
{
    return calls_.finish(error, proxy, *this);
}

void DialogSubmitLocalFileProgress::fileUploadCreated(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    stepProgress(uploadingText);
    // The bytes sent are those of the prepared file, never a path the reply names.
    uploadInfo_->setFilePath(filePath_);
    run(new KesvFileUploadProxy(uploadInfo_.get(), nullptr, this), &DialogSubmitLocalFileProgress::fileUploaded);
}

void DialogSubmitLocalFileProgress::fileUploaded(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    run(new KesvFileUploadCreateCompletedProxy(uploadFile_.get(), uploadInfo_.get(), this),
        &DialogSubmitLocalFileProgress::fileUploadCreateCompleted);
}

void DialogSubmitLocalFileProgress::fileUploadCreateCompleted(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    stepProgress(submittingText);
    illustration_ = std::make_unique<Kesv::WebPublishIllustration>();
    illustration_->setFileId(uploadFile_->id());
    illustration_->setTitle(title_);
    illustration_->setDescription(description_);
    illustration_->setForAdults(ageRestriction_);
    illustration_->setImageWidth(imageSize_.width());
    illustration_->setImageHeight(imageSize_.height());
    run(new KesvWebPublishIllustrationCreateProxy(illustration_.get(), this),
        &DialogSubmitLocalFileProgress::webPublishIllustrationCreated);
}

void DialogSubmitLocalFileProgress::webPublishIllustrationCreated(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    postAnalyticsEvent(QStringLiteral("DialogSubmitLocalFileProgress"), QStringLiteral("webPublishIllustrationCreated"),
                       QString());
    accept();
}
