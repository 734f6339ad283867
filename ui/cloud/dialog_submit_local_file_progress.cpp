#include "ui/cloud/dialog_submit_local_file_progress.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include "app/app_context.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/files/file_paths.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/io/png_document.h"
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
// The colour PNG of the flattened document.
constexpr int32_t colourPng = 2;

QString compactUuidName(const QString& suffix)
{
    return QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') + suffix;
}

// The copy of the file, or of the native document, in the folder; empty when it cannot be made.
QString copyInto(const QTemporaryDir& folder, const QString& source, const QString& suffix)
{
    const QString copy = folder.filePath(compactUuidName(suffix));
    return tolv::copyRegularFile(source, copy) ? copy : QString();
}

QString preparedPath(const QTemporaryDir& folder, const QString& source)
{
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix != QLatin1String("kzp"))
        return copyInto(folder, source, suffix);
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    if (!tolv::loadKzpFile(document, source.toStdU16String(), nullptr, load, nullptr))
        return QString();
    tolv::TExportOptions options;
    tolv::getExportBackground(options, document);
    const QString png = folder.filePath(compactUuidName(QStringLiteral("png")));
    if (tolv::exportDocumentPng(png.toStdU16String(), document, options, colourPng, true, false) == 0)
        return png;
    // A picture that cannot be written goes up as the document itself.
    return copyInto(folder, source, QStringLiteral("kzp"));
}

} // namespace

std::shared_ptr<TSubmitPreparation> prepareSubmitFile(const QString& source, const QString& tempFolder)
{
    auto made = std::make_shared<TSubmitPreparation>();
    if (tempFolder.isEmpty())
        return made;
    made->folder = std::make_shared<QTemporaryDir>(tempFolder + QStringLiteral("post-XXXXXX"));
    if (!made->folder->isValid())
        return made;
    const QString path = preparedPath(*made->folder, source);
    if (path.isEmpty())
        return made;
    made->file = std::make_unique<Kesv::UploadFile>();
    made->file->importFromFileName(path);
    return made;
}

DialogSubmitLocalFileProgress::DialogSubmitLocalFileProgress(const QString& filePath, const QString& title,
                                                             const QString& description, int ageRestriction,
                                                             const QSize& imageSize, QWidget* parent)
    : DialogNetworkProgressAccess(QString(), parent), filePath_(filePath), title_(title), description_(description),
      ageRestriction_(ageRestriction), imageSize_(imageSize)
{
    setObjectName(QStringLiteral("DialogSubmitLocalFileProgress"));
    setProgressSteps(stepCount, 0);
    connect(&preparation_, &QFutureWatcherBase::finished, this, &DialogSubmitLocalFileProgress::filePrepared);
}

DialogSubmitLocalFileProgress::~DialogSubmitLocalFileProgress()
{
    // The call goes before the records it fills.
    cancelRunning();
}

void DialogSubmitLocalFileProgress::reject()
{
    // A preparation still under way cannot be stopped: it ends on its own and its folder with it.
    preparation_.disconnect(this);
    DialogNetworkProgressAccess::reject();
}

void DialogSubmitLocalFileProgress::step(int messageId)
{
    setMessage(AppContext::instance().messageText(messageId));
    stepProgress();
}

void DialogSubmitLocalFileProgress::startNetworkAccess()
{
    step(preparingText);
    // Loading a document, writing its PNG and hashing the file take long for a large page: the window
    // stays live meanwhile.
    preparation_.setFuture(
        QtConcurrent::run(&cloudchain::preparationPool(), prepareSubmitFile, filePath_, tempFolderPath()));
}

void DialogSubmitLocalFileProgress::filePrepared()
{
    const std::shared_ptr<TSubmitPreparation> made = preparation_.result();
    tempDir_ = made->folder;
    if (!made->file) {
        failWithSystemError();
        return;
    }
    uploadFile_ = std::move(made->file);
    filePath_ = uploadFile_->sourcePath();
    uploadInfo_ = std::make_unique<Kesv::FileUploadInfo>();
    run<KesvEndpoint::FileUploadCreate>({uploadFile_.get(), uploadInfo_.get()},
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

template <class Endpoint>
void DialogSubmitLocalFileProgress::run(typename Endpoint::Args args, void (DialogSubmitLocalFileProgress::*next)())
{
    if (!sendCall<Endpoint>(std::move(args), stepAnswer<Endpoint>([this, next](auto&&) { (this->*next)(); })))
        failWithSystemError();
}

void DialogSubmitLocalFileProgress::fileUploadCreated()
{
    step(uploadingText);
    // The bytes sent are those of the prepared file, never a path the reply names.
    uploadInfo_->setFilePath(filePath_);
    run<KesvEndpoint::FileUpload>({uploadInfo_.get(), nullptr}, &DialogSubmitLocalFileProgress::fileUploaded);
}

void DialogSubmitLocalFileProgress::fileUploaded()
{
    run<KesvEndpoint::CreateCompleted>({uploadFile_.get(), uploadInfo_.get()},
                                       &DialogSubmitLocalFileProgress::fileUploadCreateCompleted);
}

void DialogSubmitLocalFileProgress::fileUploadCreateCompleted()
{
    step(submittingText);
    illustration_ = std::make_unique<Kesv::WebPublishIllustration>();
    illustration_->setFileId(uploadFile_->id());
    illustration_->setTitle(title_);
    illustration_->setDescription(description_);
    illustration_->setForAdults(ageRestriction_);
    illustration_->setImageWidth(imageSize_.width());
    illustration_->setImageHeight(imageSize_.height());
    illustration_->setContestMasterCode(contestMasterCode_);
    run<KesvEndpoint::WebPublishIllustrationCreate>({illustration_.get()},
                                                    &DialogSubmitLocalFileProgress::webPublishIllustrationCreated);
}

void DialogSubmitLocalFileProgress::webPublishIllustrationCreated()
{
    postAnalyticsEvent(QStringLiteral("DialogSubmitLocalFileProgress"), QStringLiteral("webPublishIllustrationCreated"),
                       QString());
    accept();
}
