#include "ui/home/dialog_kesv_library_page_detail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/home/widget_kesv_library_items.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_library_files.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr int webSiteText = 10181;
constexpr int videoText = 10182;
constexpr int downloadText = 10183;
constexpr int recentText = 10184;
constexpr int saveFailedText = 10190;
constexpr int loadingText = 50028;
constexpr int detailTitlePointSize = 10;
constexpr int detailTextPointSize = 8;
constexpr int detailWidth = 400;
constexpr int detailHeight = 640;
// The downloads start once the dialog's event loop runs, not while it is being built.
constexpr int64_t startDelayMsec = 10;

} // namespace

DialogKesvLibraryPageDetail::DialogKesvLibraryPageDetail(const Kesv::KesvLibraryPage* page, QWidget* parent)
    : QDialog(parent), currentTime([] { return QDateTime::currentDateTime(); }), page_(page->clone())
{
    const AppContext& context = AppContext::instance();
    AppContext::removeHelpButton(this);
    setWindowFlags(windowFlags() | Qt::Tool);
    setModal(true);
    setObjectName(QStringLiteral("DialogKesvLibraryPageDetail"));
    resize(detailWidth, detailHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QWidget(this);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(2);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    label_title = new QLabel(header);
    label_title->setTextFormat(Qt::PlainText);
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setWordWrap(true);
    headerLayout->addWidget(label_title);
    layout->addWidget(header);
    label_thumbnail = new QLabel(this);
    label_thumbnail->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_thumbnail->setMinimumSize(thumbnailSide, thumbnailSide);
    label_thumbnail->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_thumbnail);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget(scroll);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(2, 2, 2, 2);
    label_description = new QLabel(contents);
    label_description->setTextFormat(Qt::PlainText);
    label_description->setStyleSheet(QStringLiteral("margin-top: 4px;\nmargin-bottom 4px;"));
    label_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_description->setWordWrap(true);
    contentsLayout->addWidget(label_description);
    scroll->setWidget(contents);
    layout->addWidget(scroll);
    const auto addButton = [&](const char* name, int text) {
        auto* button = new QPushButton(context.messageText(text), this);
        button->setObjectName(QLatin1String(name));
        setLibraryPointSize(button, detailTextPointSize);
        layout->addWidget(button);
        return button;
    };
    button_open_web_site = addButton("button_open_web_site", webSiteText);
    button_watch_video = addButton("button_watch_video", videoText);
    button_recent = addButton("button_recent", recentText);
    button_download = addButton("button_download", downloadText);

    recentFile_ = Kesv::newestLibraryDownload(Kesv::libraryFolderFiles(DialogKesvLibrarySettings::modelFileDir()),
                                              page_->id(), page_->modelFileId());
    setWindowTitle(page_->title());
    label_title->setText(page_->title());
    label_description->setText(page_->description());
    button_recent->setVisible(!recentFile_.isEmpty());
    button_watch_video->setVisible(!page_->videoPublicUrl().isEmpty());
    button_open_web_site->setVisible(!page_->documentPublicUrl().isEmpty());
    setLibraryPointSize(label_title, detailTitlePointSize);
    setLibraryPointSize(label_description, detailTextPointSize);
    tolv::MsecTimer::singleShot(startDelayMsec, this, [this] { showThumbnail(); });
    connect(button_download, &QPushButton::clicked, this, &DialogKesvLibraryPageDetail::onDownloadButtonClick);
    connect(button_open_web_site, &QPushButton::clicked, this, &DialogKesvLibraryPageDetail::onOpenWebSiteButtonClick);
    connect(button_watch_video, &QPushButton::clicked, this, &DialogKesvLibraryPageDetail::onWatchVideoButtonClick);
    connect(button_recent, &QPushButton::clicked, this, &DialogKesvLibraryPageDetail::onRecentButtonClick);
    // Decided once, as the dialog opens.
    if (page_->requireLoggedIn() && !Kesv::isLoggedIn()) {
        button_download->setEnabled(false);
        button_recent->setEnabled(false);
    }
}

DialogKesvLibraryPageDetail::~DialogKesvLibraryPageDetail()
{
    dropLibraryDownload(thumbnailDownload_);
}

void DialogKesvLibraryPageDetail::showThumbnail()
{
    Kesv::KesvLibraryImageFile& thumbnail = page_->thumbnailImage();
    if (thumbnail.isNull())
        return;
    if (QFileInfo(thumbnail.localFilePath()).isFile()) {
        setThumbnail(thumbnail.localFilePath());
        return;
    }
    thumbnailDownload_ = startLibraryDownload(thumbnail, this, [this] { thumbDownloaded(); });
}

void DialogKesvLibraryPageDetail::setThumbnail(const QString& path)
{
    const QPixmap picture = libraryPicture(path, QSize(thumbnailSide, thumbnailSide));
    if (!picture.isNull())
        label_thumbnail->setPixmap(picture);
}

void DialogKesvLibraryPageDetail::thumbDownloaded()
{
    thumbnailDownload_ = nullptr;
    setThumbnail(page_->thumbnailImage().localFilePath());
}

void DialogKesvLibraryPageDetail::onDownloadButtonClick()
{
    const AppContext& context = AppContext::instance();
    QString folder = DialogKesvLibrarySettings::modelFileDir();
    if (folder.isEmpty()) {
        DialogKesvLibrarySettings settings;
        runKesvLibraryDialog(settings);
        folder = DialogKesvLibrarySettings::modelFileDir();
        if (folder.isEmpty())
            return;
    }
    if (!QDir().mkpath(folder)) {
        QMessageBox box;
        box.setIcon(QMessageBox::Critical);
        box.setTextFormat(Qt::PlainText);
        box.setText(context.messageText(saveFailedText).arg(QDir::toNativeSeparators(folder)));
        box.setStandardButtons(QMessageBox::Yes);
        runCloudBox(box);
        return;
    }
    KesvLibraryModelFileDetailProxy detail(page_.get());
    if (detail.runProxyWithDialog(context.messageText(loadingText)) != 1)
        return;
    Kesv::KesvLibraryModelFile modelFile = page_->modelFile();
    const QString temp = networkTempDir().isEmpty() ? tempFolderPath() : networkTempDir();
    KesvFileDownloadProxy download(&modelFile, temp);
    if (download.runProxyWithDialog(context.messageText(loadingText)) != 1)
        return;
    const QString source = modelFile.localFilePath();
    if (source.isEmpty())
        return;
    const QString target = moveIntoLibrary(source, DialogKesvLibrarySettings::modelFileDir());
    if (target.isEmpty()) {
        // Nothing of it is kept: the download is gone once it cannot reach the library.
        QFile::remove(source);
        return;
    }
    openAndAccept(target);
}

QString DialogKesvLibraryPageDetail::moveIntoLibrary(const QString& source, const QString& folder) const
{
    if (folder.isEmpty())
        return QString();
    const QDir library(folder);
    const QString suffix = QFileInfo(source).suffix();
    QDateTime stamp = currentTime();
    // A name taken (two downloads within a millisecond, or a clock set back) gets a later stamp rather
    // than failing; the rename never replaces a file.
    for (int attempt = 0; attempt < maxStampTries; ++attempt, stamp = stamp.addMSecs(1)) {
        const QString target =
            library.absoluteFilePath(Kesv::libraryModelFileName(page_->id(), page_->modelFileId(), stamp, suffix));
        if (QFileInfo::exists(target))
            continue;
        return QFile::rename(source, target) ? target : QString();
    }
    return QString();
}

void DialogKesvLibraryPageDetail::openAndAccept(const QString& path)
{
    // The opener reports a file it cannot open; the dialog ends all the same.
    if (const auto& open = kesvLibraryHost().openDocument)
        open(path);
    accept();
}

void DialogKesvLibraryPageDetail::onRecentButtonClick()
{
    const QString folder = DialogKesvLibrarySettings::modelFileDir();
    if (folder.isEmpty() || !QDir(folder).exists() || recentFile_.isEmpty())
        return;
    openAndAccept(QDir(folder).absoluteFilePath(recentFile_));
}

void DialogKesvLibraryPageDetail::onOpenWebSiteButtonClick()
{
    openExternalUrl(QUrl(page_->documentPublicUrl(), QUrl::TolerantMode));
}

void DialogKesvLibraryPageDetail::onWatchVideoButtonClick()
{
    openExternalUrl(QUrl(page_->videoPublicUrl(), QUrl::TolerantMode));
}
