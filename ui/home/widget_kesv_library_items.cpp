/*
 * Builds the rows for the library's books and pages and looks after their thumbnail downloads. The
 * base class makes the thumbnail and the title; the book and page rows then add to the title's
 * column, which they reach through the title's parent widget. A row starts with a placeholder, and
 * downloadThumbnail has to be called to fetch the real picture, which thumbDownloaded puts in
 * place. Each row tracks at most one download, and that download writes into the row's own
 * descriptor, so it is dropped before the row goes. A click anywhere on the inner widget is passed
 * on as the row's own signal.
 */
#include "ui/home/widget_kesv_library_items.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/clickable_widget.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr int newText = 10176;
constexpr int beginnerText = 10177;
constexpr int popularText = 10178;
// Account text: the page needs a signed-in user.
constexpr int loginRequiredText = 200;
constexpr int titlePointSize = 10;
constexpr int badgePointSize = 8;
constexpr int rowWidth = 400;
// Holds the 128 pixel thumbnail and the inner margins of 2 above and below, 132 in all, with 4 to
// spare.
constexpr int rowHeight = 136;
// The thumbnail label has a fixed size, so the width left over goes to the text.
constexpr int thumbnailStretch = 4;
constexpr int textStretch = 8;
constexpr char beginnerColour[] = "#4F9BD1";
constexpr char popularColour[] = "#32A461";
constexpr char newColour[] = "#FF002D";
constexpr char thumbnailPlaceholder[] = ":/images/kesv_library_thumb_downloading.png";
constexpr char downloadedMark[] = ":/images/kesv_library_page_download_done.png";

QString badgeStyle(const char* colour)
{
    return QStringLiteral("background-color: %1;\ncolor: #FFFFFF;\npadding-top: 2px;\npadding-bottom: 2px;\n"
                          "padding-left: 8px;\npadding-right: 8px;\nborder-radius:4px;\n")
        .arg(QLatin1String(colour));
}

// Passing the parent installs the layout on it, so the widget must not have a layout yet.
QHBoxLayout* tightRow(QWidget* parent)
{
    auto* layout = new QHBoxLayout(parent);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// Falls back to the general temporary folder while there is no network folder.
QString libraryDownloadFolder()
{
    return networkTempDir().isEmpty() ? tempFolderPath() : networkTempDir();
}

void dropLibraryDownload(QPointer<KesvFileDownloadProxy>& download)
{
    // The caller's pointer is emptied before anything else happens, so code that runs during the
    // abort does not find the old download in it. An empty pointer is fine and ends here.
    KesvFileDownloadProxy* running = download;
    download = nullptr;
    if (!running)
        return;
    // The order matters: an abort can finish the reply at once, and with the signals cut first
    // nobody hears of it. deleteLater keeps the object until control is back in the event loop, in
    // case the drop was made from one of its own signals.
    running->disconnect();
    running->abort();
    running->deleteLater();
}

// Works on a copy of the widget's font, so family and weight stay as they were.
void setLibraryPointSize(QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

// The proportions are kept, and small pictures are enlarged: in a box of 128 x 128, 400 x 200
// becomes 128 x 64 and 64 x 64 fills the box. A folder at the path counts as missing.
QPixmap libraryPicture(const QString& path, const QSize& box)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QPixmap();
    const QImage picture = readOutsidePicture(path);
    if (picture.isNull())
        return QPixmap();
    return QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

WidgetKesvLibraryItemBase::WidgetKesvLibraryItemBase(const QString& objectName,
                                                     const Kesv::KesvLibraryImageFile& thumbnail, QWidget* parent)
    : QWidget(parent), thumbnail_(thumbnail)
{
    setObjectName(objectName);
    resize(rowWidth, rowHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Only the height is limited; the row may grow as wide as its list.
    setMaximumSize(QWIDGETSIZE_MAX, rowHeight);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background-color: #333333;"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer margins are zero, so this widget covers the whole row and receives the clicks made
    // on it.
    widget = new ClickableWidget(this);
    widget->setCursor(Qt::PointingHandCursor);
    outer->addWidget(widget);
    auto* inner = new QHBoxLayout(widget);
    inner->setSpacing(2);
    inner->setContentsMargins(2, 2, 2, 2);
    label_thumbnail = new QLabel(widget);
    label_thumbnail->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_thumbnail->setFixedSize(thumbnailSide, thumbnailSide);
    label_thumbnail->setStyleSheet(QStringLiteral("background-color: #444444;"));
    label_thumbnail->setTextFormat(Qt::PlainText);
    label_thumbnail->setAlignment(Qt::AlignCenter);
    // Stays until thumbDownloaded has a picture that can be read.
    label_thumbnail->setPixmap(QPixmap(QLatin1String(thumbnailPlaceholder)));
    inner->addWidget(label_thumbnail, thumbnailStretch);
    auto* text = new QWidget(widget);
    text->setObjectName(QStringLiteral("widget_2"));
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    inner->addWidget(text, textStretch);
    // The derived rows cast or extend this layout, so it must stay a QVBoxLayout on the title's
    // parent.
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(2, 0, 0, 0);
    label_title = new QLabel(text);
    // Titles come from the service: shown as they are, never as markup.
    label_title->setTextFormat(Qt::PlainText);
    label_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_title->setStyleSheet(QStringLiteral("background-color: transparent;"));
    label_title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label_title->setWordWrap(true);
    setLibraryPointSize(label_title, titlePointSize);
    column->addWidget(label_title);
}

// The download holds a reference to thumbnail_. The destructor's body runs before the members are
// destroyed, so the download is cut off while its target still exists; leaving it to QObject's
// deletion of children would be too late.
WidgetKesvLibraryItemBase::~WidgetKesvLibraryItemBase()
{
    dropLibraryDownload(download_);
}

// The caller puts the badge into a layout, where a hidden one takes no room. The parent must be
// given: a label shown without one would open as a window of its own.
QLabel* WidgetKesvLibraryItemBase::addBadge(const QString& text, const char* colour, bool shown, QWidget* parent)
{
    auto* badge = new QLabel(text, parent);
    badge->setTextFormat(Qt::PlainText);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badge->setStyleSheet(badgeStyle(colour));
    badge->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    badge->setWordWrap(true);
    setLibraryPointSize(badge, badgePointSize);
    badge->setVisible(shown);
    return badge;
}

void WidgetKesvLibraryItemBase::downloadThumbnail()
{
    // Dropped even when no new download follows, so two downloads never write into the same
    // descriptor.
    dropLibraryDownload(download_);
    if (thumbnail_.isNull())
        return;
    // When nothing was sent the pointer is null and the placeholder stays.
    download_ = startLibraryDownload(thumbnail_, this, [this] { thumbDownloaded(); });
}

void WidgetKesvLibraryItemBase::thumbDownloaded()
{
    // Forgets the finished call first, so that a later restart or the destructor does not try to
    // abort it.
    download_ = nullptr;
    const QPixmap picture = libraryPicture(thumbnail_.localFilePath(), QSize(thumbnailSide, thumbnailSide));
    if (!picture.isNull())
        label_thumbnail->setPixmap(picture);
}

// The book is read already for the base class, so it must not be null.
WidgetKesvLibraryBookItem::WidgetKesvLibraryBookItem(Kesv::KesvLibraryBook* book, QWidget* parent)
    : WidgetKesvLibraryItemBase(QStringLiteral("WidgetKesvLibraryBookItem"), book->thumbnailImage(), parent),
      book_(book)
{
    const AppContext& context = AppContext::instance();
    label_title->setText(book->title());
    auto* badges = new QWidget(label_title->parentWidget());
    QHBoxLayout* row = tightRow(badges);
    label_beginner = addBadge(context.messageText(beginnerText), beginnerColour, book->markAsBeginner(), badges);
    label_popular = addBadge(context.messageText(popularText), popularColour, book->markAsPopular(), badges);
    label_new = addBadge(context.messageText(newText), newColour, book->markAsNew(), badges);
    row->addWidget(label_beginner);
    row->addWidget(label_popular);
    row->addWidget(label_new);
    // The stretch keeps the visible badges together at the left.
    row->addStretch();
    label_title->parentWidget()->layout()->addWidget(badges);
    connect(widget, &ClickableWidget::clicked, this, &WidgetKesvLibraryBookItem::onClick);
}

void WidgetKesvLibraryBookItem::onClick()
{
    emit itemClick(book_);
}

WidgetKesvLibraryPageItem::WidgetKesvLibraryPageItem(const Kesv::KesvLibraryPage& page, bool downloaded,
                                                     QWidget* parent)
    : WidgetKesvLibraryItemBase(QStringLiteral("WidgetKesvLibraryPageItem"), page.thumbnailImage(), parent), page_(page)
{
    const AppContext& context = AppContext::instance();
    // Kept from the start, because once the title has moved its parent is the title line and no
    // longer this widget.
    QWidget* text = label_title->parentWidget();
    auto* column = static_cast<QVBoxLayout*>(text->layout());
    label_needlogin = new QLabel(context.accountText(loginRequiredText), text);
    label_needlogin->setTextFormat(Qt::PlainText);
    label_needlogin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    label_needlogin->setStyleSheet(QStringLiteral("color: #AAAAAA;"));
    setLibraryPointSize(label_needlogin, badgePointSize);
    // Decided once: signing in while the list is open does not change the row.
    label_needlogin->setVisible(page.requireLoggedIn() && !Kesv::isLoggedIn());
    // Index 0 puts the notice above the title; the column ends up as notice, title line, badges.
    column->insertWidget(0, label_needlogin);
    // The title shares its line with the downloaded mark.
    auto* titleLine = new QWidget(text);
    QHBoxLayout* titleRow = tightRow(titleLine);
    // The title leaves the column before it gets its new parent and layout, so it is never held by
    // two layouts.
    column->removeWidget(label_title);
    label_title->setParent(titleLine);
    label_title->setText(page.title());
    label_downloaded = new QLabel(titleLine);
    label_downloaded->setPixmap(QPixmap(QLatin1String(downloadedMark)));
    label_downloaded->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label_downloaded->setVisible(downloaded);
    titleRow->addWidget(label_title);
    titleRow->addWidget(label_downloaded);
    column->addWidget(titleLine);
    auto* badges = new QWidget(text);
    QHBoxLayout* row = tightRow(badges);
    label_popular = addBadge(context.messageText(popularText), popularColour, page.markAsPopular(), badges);
    label_new = addBadge(context.messageText(newText), newColour, page.markAsNew(), badges);
    row->addWidget(label_popular);
    row->addWidget(label_new);
    row->addStretch();
    column->addWidget(badges);
    connect(widget, &ClickableWidget::clicked, this, &WidgetKesvLibraryPageItem::onClick);
}

void WidgetKesvLibraryPageItem::onClick()
{
    emit pageSelected(&page_);
}
