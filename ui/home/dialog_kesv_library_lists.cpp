#include "ui/home/dialog_kesv_library_lists.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/home/dialog_kesv_library_page_detail.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/home/widget_kesv_library_items.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_library_files.h"

namespace {

constexpr int libraryText = 10179;
constexpr int requestText = 10180;
constexpr int openDataFolderText = 10187;
constexpr int pageListTitlePointSize = 16;
constexpr int bookListTitlePointSize = 12;
constexpr int requestPointSize = 9;
constexpr int pageListWidth = 488;
constexpr int pageListHeight = 648;
constexpr int bookListWidth = 480;
constexpr int bookListHeight = 640;
// The downloads start once the dialog's event loop runs, not while it is being built.
constexpr int64_t listStartDelayMsec = 10;
constexpr char gearIcon[] = ":/images/gear_18.png";
constexpr char libraryButtonStyle[] = "background-color: #4F9BD1;\ncolor: #FFFFFF;\npadding-top: 4px;\n"
                                      "padding-bottom: 4px;\npadding-left: 12px;\npadding-right: 12px;\n"
                                      "border-radius:8px;\n";

// The title bar over a vertically scrolling list; the list's layout, where the rows go.
QVBoxLayout* buildScrollingList(QDialog& dialog, QVBoxLayout& layout, QWidget* titleBar)
{
    layout.setSpacing(2);
    layout.setContentsMargins(4, 4, 4, 4);
    layout.addWidget(titleBar);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget(scroll);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setSpacing(2);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget(contents);
    list->setObjectName(QStringLiteral("widget_itemList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(list);
    scroll->setWidget(contents);
    layout.addWidget(scroll);
    return listLayout;
}

void prepareLibraryDialog(QDialog& dialog)
{
    AppContext::removeHelpButton(&dialog);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::Tool);
    dialog.setModal(true);
}

} // namespace

DialogKesvLibraryPageList::DialogKesvLibraryPageList(const Kesv::KesvLibraryBook* book, QWidget* parent)
    : QDialog(parent), book_(book->clone()), banner_(book->bannerImage())
{
    AppContext::removeHelpButton(this);
    setObjectName(QStringLiteral("DialogKesvLibraryPageList"));
    resize(pageListWidth, pageListHeight);
    auto* layout = new QVBoxLayout(this);
    auto* titleBar = new QWidget(this);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setSpacing(2);
    titleLayout->setContentsMargins(0, 4, 0, 4);
    label_title = new QLabel(titleBar);
    label_title->setAlignment(Qt::AlignCenter);
    setLibraryPointSize(label_title, pageListTitlePointSize);
    titleLayout->addWidget(label_title, 1);
    label_headerImage = new QLabel(this);
    label_headerImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label_headerImage->setMinimumSize(bannerSide, 0);
    label_headerImage->setMaximumSize(bannerSide, QWIDGETSIZE_MAX);
    QVBoxLayout* list = buildScrollingList(*this, *layout, titleBar);
    layout->insertWidget(1, label_headerImage);
    // The title shows only in the window's title bar.
    setWindowTitle(book_->title());
    label_title->hide();
    label_headerImage->hide();
    // One listing of the folder marks every page.
    const QSet<QString> downloaded =
        Kesv::libraryDownloadedPageIds(Kesv::libraryFolderFiles(DialogKesvLibrarySettings::modelFileDir()));
    for (const Kesv::KesvLibraryPage& page : book_->pages()) {
        auto* item = new WidgetKesvLibraryPageItem(page, downloaded.contains(QString::number(page.id())), this);
        items_.append(item);
        list->addWidget(item);
        connect(item, &WidgetKesvLibraryPageItem::pageSelected, this, &DialogKesvLibraryPageList::itemClick);
    }
    list->addStretch();
    tolv::MsecTimer::singleShot(listStartDelayMsec, this, [this] { startDownloads(); });
}

DialogKesvLibraryPageList::~DialogKesvLibraryPageList()
{
    dropLibraryDownload(bannerDownload_);
}

void DialogKesvLibraryPageList::startDownloads()
{
    for (WidgetKesvLibraryPageItem* item : std::as_const(items_))
        item->downloadThumbnail();
    dropLibraryDownload(bannerDownload_);
    if (banner_.isNull())
        return;
    bannerDownload_ = startLibraryDownload(banner_, this, [this] { bannerDownloaded(); });
}

void DialogKesvLibraryPageList::bannerDownloaded()
{
    bannerDownload_ = nullptr;
    const QPixmap picture = libraryPicture(banner_.localFilePath(), QSize(bannerSide, bannerSide));
    if (picture.isNull())
        return;
    label_headerImage->setPixmap(picture);
    label_headerImage->show();
}

void DialogKesvLibraryPageList::itemClick(Kesv::KesvLibraryPage* page)
{
    // Each pick makes a new detail, gone once it has returned.
    DialogKesvLibraryPageDetail detail(page, this);
    if (runKesvLibraryDialog(detail) == QDialog::Accepted)
        accept();
}

DialogKesvLibraryBookList::DialogKesvLibraryBookList(const Kesv::KesvLibraries* libraries, QWidget* parent)
    : QDialog(parent), requestPageUrl_(libraries->requestPageUrl())
{
    const AppContext& context = AppContext::instance();
    prepareLibraryDialog(*this);
    setObjectName(QStringLiteral("DialogKesvLibraryBookList"));
    resize(bookListWidth, bookListHeight);
    auto* layout = new QVBoxLayout(this);
    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("widget_title_bar"));
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setSpacing(2);
    titleLayout->setContentsMargins(0, 4, 0, 4);
    button_settings = new QToolButton(titleBar);
    button_settings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button_settings->setCursor(Qt::PointingHandCursor);
    button_settings->setIcon(QIcon(QLatin1String(gearIcon)));
    button_settings->setText(QStringLiteral("..."));
    button_settings->setToolButtonStyle(Qt::ToolButtonIconOnly);
    label_title = new QLabel(context.messageText(libraryText), titleBar);
    label_title->setAlignment(Qt::AlignCenter);
    setLibraryPointSize(label_title, bookListTitlePointSize);
    button_request = new QPushButton(context.messageText(requestText), titleBar);
    button_request->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    button_request->setCursor(Qt::PointingHandCursor);
    button_request->setStyleSheet(QLatin1String(libraryButtonStyle));
    setLibraryPointSize(button_request, requestPointSize);
    titleLayout->addWidget(button_settings, 0);
    titleLayout->addWidget(label_title, 5);
    titleLayout->addWidget(button_request, 1);
    QVBoxLayout* list = buildScrollingList(*this, *layout, titleBar);
    button_open_data_dir = new QPushButton(context.messageText(openDataFolderText), this);
    button_open_data_dir->setCursor(Qt::PointingHandCursor);
    button_open_data_dir->setStyleSheet(QLatin1String(libraryButtonStyle));
    layout->addWidget(button_open_data_dir);
    setWindowTitle(context.messageText(libraryText));
    connect(button_request, &QPushButton::clicked, this, &DialogKesvLibraryBookList::onRequestButtonClicked);
    connect(button_settings, &QToolButton::clicked, this, &DialogKesvLibraryBookList::onSettingsButtonClicked);
    connect(button_open_data_dir, &QPushButton::clicked, this, &DialogKesvLibraryBookList::onOpenDataDirButtonClicked);
    for (const Kesv::KesvLibraryBook& book : libraries->books()) {
        books_.emplace_back(book.clone());
        auto* item = new WidgetKesvLibraryBookItem(books_.back().get(), this);
        items_.append(item);
        list->addWidget(item);
        connect(item, &WidgetKesvLibraryBookItem::itemClick, this, &DialogKesvLibraryBookList::onItemClicked);
    }
    tolv::MsecTimer::singleShot(listStartDelayMsec, this, [this] {
        for (WidgetKesvLibraryBookItem* item : std::as_const(items_))
            item->downloadThumbnail();
    });
    list->addStretch();
}

void DialogKesvLibraryBookList::onItemClicked(Kesv::KesvLibraryBook* book)
{
    DialogKesvLibraryPageList pages(book, this);
    prepareLibraryDialog(pages);
    if (runKesvLibraryDialog(pages) == QDialog::Accepted)
        accept();
}

void DialogKesvLibraryBookList::onRequestButtonClicked()
{
    if (!requestPageUrl_.isEmpty())
        openExternalUrl(QUrl(requestPageUrl_, QUrl::TolerantMode));
}

void DialogKesvLibraryBookList::onSettingsButtonClicked()
{
    DialogKesvLibrarySettings settings;
    runKesvLibraryDialog(settings);
}

void DialogKesvLibraryBookList::onOpenDataDirButtonClicked()
{
    const QString folder = DialogKesvLibrarySettings::modelFileDir();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        DialogKesvLibrarySettings settings;
        runKesvLibraryDialog(settings);
        // A folder chosen just now opens at the next click, as before a folder is set at all.
        if (folder.isEmpty())
            return;
    }
    const QUrl target = QUrl::fromLocalFile(DialogKesvLibrarySettings::modelFileDir());
    const TKesvLibraryHost& host = kesvLibraryHost();
    if (host.openFolder)
        host.openFolder(target);
    else
        QDesktopServices::openUrl(target);
}
