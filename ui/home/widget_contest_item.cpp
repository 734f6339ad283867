/*
 * Builds one contest entry and carries out its buttons. The constructor clones the contest, lays
 * out the widgets and then fills them, in that order, because filling writes into widgets that the
 * layout step creates. The banner is not part of construction: loadBanner takes it from the cache
 * or starts a download, and both ways end in showBanner. The watch, link and apply handlers all
 * work on contest_, so a changed watch mark or a fetched tag picture path is there for whoever
 * receives the contest later.
 */
#include "ui/home/widget_contest_item.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimeZone>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/home/contest_pictures.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesvmodel/kesv_contest.h"

namespace {

// Ids looked up through AppContext::messageText. The period text needs two places, the first for
// the start and the second for the deadline.
enum ContestItemText : int {
    itemDetailsLinkText = 10111,
    itemWatchText = 10112,
    itemUnwatchText = 10113,
    itemApplyText = 10114,
    itemComingSoonText = 10115,
    itemPeriodText = 10142,
    itemIllustrationTagText = 10143,
    itemComicTagText = 10144,
    itemProcessingText = 99999,
};

// Without an AM/PM part Qt reads hh as the 24-hour clock; the t of the deadline format is the time
// zone.
constexpr char itemStartFormat[] = "yyyy/MM/dd hh:mm:ss";
constexpr char itemDeadlineFormat[] = "yyyy/MM/dd hh:mm:ss (t)";
constexpr int itemTitlePointSize = 12;
constexpr int itemChoiceButtonHeight = 36;
constexpr QSize itemWatchIconSize(12, 36);
// The tag pictures share the banner folder under a prefix of their own.
constexpr char itemTagPicturePrefix[] = "tag-";

// There is no selector here, so the colours also reach the widgets inside the frame; the buttons
// carry styles of their own to differ from it.
constexpr char itemFrameStyle[] = "background-color: #333333;\nborder-color: #000000;";
constexpr char itemLinkButtonStyle[] = "QToolButton {\n  background-color: transparent;\n}\n\n"
                                       "QToolButton:hover { \n  border-color: #2377CD;;\n}";
// The hover rule sets only the border, so a checked button keeps its blue background under the
// pointer.
constexpr char itemWatchButtonStyle[] = "QPushButton{\n  background-color: #00000000;\n  color: white;\n"
                                        "  padding-top: 15px;\n  padding-bottom: 15px;\n}\n"
                                        "QPushButton:checked {\n  background-color: #2377CD;\n  color: white;\n}\n"
                                        "QPushButton:hover {\n  border-color: #2377CD;;\n}";
constexpr char itemApplyButtonStyle[] =
    "QPushButton {\nbackground-color: #2377CD;\ncolor: white;\npadding-top: 15px;\n"
    "padding-bottom: 15px;\n}\n\nQPushButton:hover { \n  border-color: #2377CD;;\n}";

QString itemText(int id)
{
    return AppContext::instance().messageText(id);
}

// A date with an offset is moved to local time: "2024-03-05T09:00:00Z" on a computer at UTC+9
// gives "2024/03/05 18:00:00" in the start format. A date without an offset is already taken as
// local and keeps its hours.
QString itemLocalDateText(const QString& isoDate, const char* format)
{
    const QDateTime date = QDateTime::fromString(isoDate, Qt::ISODate);
    return date.isValid() ? date.toLocalTime().toString(QLatin1String(format)) : QString();
}

QLabel* itemPlainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Contest texts come from the service: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The width expands and the height is fixed, so the two buttons of the row share its width and do
// not stretch downwards.
QPushButton* itemChoiceButton(QWidget* parent, const char* name, const char* style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(itemChoiceButtonHeight);
    button->setBaseSize(0, itemChoiceButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

} // namespace

QString contestStartText(const QString& isoDate)
{
    return itemLocalDateText(isoDate, itemStartFormat);
}

QString contestDeadlineText(const QString& isoDate)
{
    return itemLocalDateText(isoDate, itemDeadlineFormat);
}

// The picture is fitted, not just limited: 1200 x 600 becomes 480 x 240, and so does 240 x 120.
// The conversion comes before painting because QPainter cannot draw on every image format, indexed
// ones for example.
QPixmap contestItemBanner(const QImage& picture, bool isNew)
{
    if (picture.isNull())
        return QPixmap();
    QImage banner = picture
                        .scaled(WidgetContestItem::maxBannerSide, WidgetContestItem::maxBannerSide, Qt::KeepAspectRatio,
                                Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The badge goes on after the scaling, so it keeps its own size on any banner. The block ends
    // the painter before the image is turned into a pixmap.
    if (isNew) {
        QPainter painter(&banner);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(WidgetContestItem::badgeMargin, WidgetContestItem::badgeMargin, homeNewBadge());
    }
    return QPixmap::fromImage(banner);
}

// The clone frees the entry from the caller's contest, which may change or go once the constructor
// returns.
WidgetContestItem::WidgetContestItem(const Kesv::Contest& contest, QWidget* parent)
    : QWidget(parent), contest_(contest.clone())
{
    buildForm();
    fillForm();
}

// Defined here because the unique_ptr needs the full Kesv::Contest to delete it, and the header
// only declares that class.
WidgetContestItem::~WidgetContestItem() = default;

// Creates the widgets without contest data. Each has a Qt parent that deletes it, so the public
// label and button pointers are not owning ones.
void WidgetContestItem::buildForm()
{
    setObjectName(QStringLiteral("widgetContestItem"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QLatin1String(itemFrameStyle));
    outer->addWidget(frame);
    // The spacer takes the spare height, so a tall list does not pull the framed part apart.
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));

    auto* column = new QVBoxLayout(frame);
    column->setSpacing(16);
    column->setContentsMargins(5, 5, 5, 5);
    auto* bannerArea = new QWidget(frame);
    bannerArea->setObjectName(QStringLiteral("widget_banner"));
    auto* bannerLayout = new QVBoxLayout(bannerArea);
    bannerLayout->setContentsMargins(0, 6, 0, 0);
    label_banner = new QLabel(bannerArea);
    label_banner->setObjectName(QStringLiteral("label_banner"));
    bannerLayout->addWidget(label_banner);
    column->addWidget(bannerArea);

    label_title = itemPlainLabel(frame, "label_title");
    label_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont titleFont = label_title->font();
    titleFont.setPointSize(itemTitlePointSize);
    label_title->setFont(titleFont);
    column->addWidget(label_title);
    label_description = itemPlainLabel(frame, "label_description");
    column->addWidget(label_description);
    label_finish_date = itemPlainLabel(frame, "label_finish_date");
    column->addWidget(label_finish_date);

    auto* linkArea = new QWidget(frame);
    linkArea->setObjectName(QStringLiteral("widget_open_web_page"));
    auto* linkLayout = new QVBoxLayout(linkArea);
    linkLayout->setSpacing(0);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    label_open_web_page = itemPlainLabel(linkArea, "label_open_web_page");
    linkLayout->addWidget(label_open_web_page);
    button_open_web_page = new QToolButton(linkArea);
    button_open_web_page->setObjectName(QStringLiteral("button_open_web_page"));
    button_open_web_page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_open_web_page->setCursor(Qt::PointingHandCursor);
    button_open_web_page->setStyleSheet(QLatin1String(itemLinkButtonStyle));
    linkLayout->addWidget(button_open_web_page);
    column->addWidget(linkArea);

    auto* buttons = new QWidget(frame);
    buttons->setObjectName(QStringLiteral("widget_2"));
    buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    buttons->setMinimumHeight(50);
    auto* row = new QHBoxLayout(buttons);
    // setContentsMargins replaces all four sides, so the style's left and right margins are read
    // first and handed back.
    const QMargins styleMargins = row->contentsMargins();
    row->setContentsMargins(styleMargins.left(), 0, styleMargins.right(), 6);
    button_watch_later = itemChoiceButton(buttons, "button_watch_later", itemWatchButtonStyle);
    button_watch_later->setCheckable(true);
    button_watch_later->setIconSize(itemWatchIconSize);
    row->addWidget(button_watch_later);
    button_apply = itemChoiceButton(buttons, "button_apply", itemApplyButtonStyle);
    row->addWidget(button_apply);
    column->addWidget(buttons);
}

// Meant to run once, from the constructor: a second run would connect the buttons again and handle
// each click twice.
void WidgetContestItem::fillForm()
{
    const Kesv::Contest& contest = *contest_;
    // Only the first category decides the kind, and a contest without categories gets the
    // illustration tag. The empty check must stay in front, as constFirst needs an element.
    const bool comic = !contest.categories().isEmpty()
        && contest.categories().constFirst().categoryCode == QLatin1String(Kesv::comicCategory);
    label_title->setText(itemText(comic ? itemComicTagText : itemIllustrationTagText) + QLatin1Char(' ')
                         + contest.title());
    label_description->setText(contest.description());
    // Both dates go into one arg call, which fills the places in a single pass. A date that cannot
    // be read leaves its place empty.
    label_finish_date->setText(
        itemText(itemPeriodText).arg(contestStartText(contest.startedAt()), contestDeadlineText(contest.finishedAt())));
    button_open_web_page->setText(contest.detailPageUrl());
    label_open_web_page->setText(itemText(itemDetailsLinkText));
    // The mark must be set before the text, which is derived from the button's checked state.
    button_watch_later->setChecked(contest.isWatched());
    updateWatchButtonText();
    button_watch_later->resize(button_watch_later->sizeHint());
    // The choice is made once, when the entry is built; nothing here enables the button again.
    if (contest.canSubmit()) {
        button_apply->setText(itemText(itemApplyText));
    } else {
        button_apply->setText(itemText(itemComingSoonText));
        button_apply->setEnabled(false);
    }
    // The handler listens to clicked and not to toggled, so the setChecked calls here and in
    // onWatchLaterClicked do not start a service call.
    connect(button_watch_later, &QPushButton::clicked, this, &WidgetContestItem::onWatchLaterClicked);
    connect(button_open_web_page, &QToolButton::clicked, this, &WidgetContestItem::onOpenDetailPageClicked);
    connect(button_apply, &QPushButton::clicked, this, &WidgetContestItem::applyContest);
}

void WidgetContestItem::loadBanner()
{
    const Kesv::ContestBanner& banner = contest_->bannerImage();
    // The same base name serves the cache lookup and the download below.
    const QString cached = cachedContestPicture(banner.cacheBaseName());
    if (!cached.isEmpty()) {
        showBanner(cached);
        return;
    }
    // The download works on a descriptor of its own; the result comes back as a path through the
    // callback, not through the contest.
    auto* copy = new Kesv::ContestBanner(banner);
    // A banner that did not come leaves the place empty, without a message.
    startContestPictureDownload(copy, copy->cacheBaseName(), this, [this](const QString& path) { showBanner(path); });
}

// The new mark is read when the picture is shown, not when its download starts.
void WidgetContestItem::showBanner(const QString& path)
{
    label_banner->setPixmap(contestItemBanner(readOutsidePicture(path), contest_->isNew()));
}

void WidgetContestItem::onOpenDetailPageClicked()
{
    postAnalyticsEvent(QStringLiteral("widgetContestItem::onOpenDetailPageClicked"), contest_->title(), QString());
    openExternalUrl(QUrl(contest_->detailPageUrl()));
}

void WidgetContestItem::onWatchLaterClicked()
{
    // sender() is null when the slot is called directly and not through a signal; such a call does
    // nothing.
    if (!sender())
        return;
    postAnalyticsEvent(QStringLiteral("widgetContestItem::onWatchLaterClicked"), contest_->title(), QString());
    // The mark the service holds decides the call, whatever the button shows.
    const bool watched = contest_->isWatched();
    // Both requests share a base class, so running them and judging the result is written once.
    // The contest is only lent to the call.
    std::unique_ptr<KesvApiProxy> call;
    if (watched)
        call = std::make_unique<KesvContestWatchLaterDeleteProxy>(contest_.get());
    else
        call = std::make_unique<KesvContestWatchLaterPutProxy>(contest_.get());
    // A result of 1 is success, and only then does the local mark change.
    if (call->runProxyWithDialog(itemText(itemProcessingText)) == 1)
        contest_->setWatched(!watched);
    // The button is set from the mark, not from the click. For an unwatched contest the click has
    // checked the button; on success the mark is true and it stays checked, on a refusal the mark
    // is still false and the button is unchecked again.
    button_watch_later->setChecked(contest_->isWatched());
    updateWatchButtonText();
}

// The text names what the next click will do, so a checked button offers to unwatch. It reads the
// button, so call it after setChecked.
void WidgetContestItem::updateWatchButtonText()
{
    button_watch_later->setText(itemText(button_watch_later->isChecked() ? itemUnwatchText : itemWatchText));
}

// Leaves its result as the local file path inside contest_, through the reference taken below;
// when no picture can be had, it returns without setting the path.
void WidgetContestItem::fetchTagImage()
{
    Kesv::ImageFile& tag = contest_->tagImage();
    // An address that ends in a slash has no file name and counts as no picture.
    if (tag.url().isEmpty() || tag.url().fileName().isEmpty())
        return;
    const QString baseName = Kesv::hashedUrlBaseName(QLatin1String(itemTagPicturePrefix), tag.url());
    const QString cached = cachedContestPicture(baseName);
    if (!cached.isEmpty()) {
        tag.setLocalFilePath(cached);
        return;
    }
    // The proxy has no parent because the unique_ptr owns it. It fills a copy of the descriptor,
    // so the path has to be carried over to the contest's own after a success.
    std::unique_ptr<KesvFileDownloadProxy> download(
        newContestPictureDownload(new Kesv::ImageFile(tag), baseName, nullptr));
    // A failure has been shown by the wait dialog; the entry goes on without the picture.
    if (download && download->runProxyWithDialog(itemText(itemProcessingText)) == 1)
        tag.setLocalFilePath(download->file()->localFilePath());
}

// The fetch runs to its end before the signal, so a receiver finds the picture's path already set.
// Whichever way the fetch returns, the signal follows.
void WidgetContestItem::applyContest()
{
    fetchTagImage();
    emit contestSelected(contest_.get());
}
