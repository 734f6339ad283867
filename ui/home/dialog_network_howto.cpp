// The home dialog's how-to area: the product site's feed on six picture buttons and the tips link.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/geometry/display_scale.h"
#include "ui/home/dialog_network.h"
#include "ui/home/home_picture.h"
#include "ui/home/howto_feed.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/web_address.h"

namespace {

constexpr int howToButtonCount = 6;
// Message texts: the area's header and its link to every article.
constexpr int tutorialsText = 9718;
constexpr int seeMoreText = 9720;
constexpr int howToColumns = 2;
constexpr int howToGridColumnSpacing = 40;
constexpr int howToGridRowSpacing = 5;
constexpr int howToGridSideMargin = 20;
constexpr int howToGridEndMargin = 2;
// The tips link: one line of a random article's title beside the tips mark.
constexpr int tipsPointSize = 12;
constexpr QSize tipsIconSize(128, 20);
constexpr char tipsIcon[] = ":/images/network_tips_icon.png";
constexpr char tipsStyle[] =
    "QToolButton:hover {  border: 1px solid #559cd1;}QToolButton {  background-color:transparent;  "
    "border:0;  margin:0;  padding:0;}";
constexpr char feedDownloadName[] = "fetchKesvHeadline";
constexpr char thumbDownloadPrefix[] = "headlineThumbsDownload_howtouse_";
constexpr char cacheKeySuffix[] = "_noad";
// The button properties an item leaves on its button, and the download's own.
constexpr char urlProperty[] = "url";
constexpr char thumbUrlProperty[] = "thumbUrl";
constexpr char cacheKeyProperty[] = "cachekey";
constexpr char isNewProperty[] = "isNew";
constexpr char downloadKeyProperty[] = "key";
// A title from outside shown as the text it is, whatever markup it holds.
QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

void showPlaceholder(QToolButton* button)
{
    button->setIcon(QIcon(QPixmap::fromImage(composeHowToThumbnail(QImage(), false, QImage()))));
}

} // namespace

QToolButton* DialogNetwork::buildTipsLink()
{
    buttonTips = new QToolButton(this);
    buttonTips->setObjectName(QStringLiteral("button_tips"));
    buttonTips->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont tipsFont = buttonTips->font();
    tipsFont.setPointSize(tipsPointSize);
    buttonTips->setFont(tipsFont);
    buttonTips->setCursor(Qt::PointingHandCursor);
    buttonTips->setIcon(QIcon(QString::fromLatin1(tipsIcon)));
    buttonTips->setIconSize(tipsIconSize);
    buttonTips->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttonTips->setStyleSheet(QString::fromLatin1(tipsStyle));
    connect(buttonTips, &QToolButton::clicked, this, &DialogNetwork::onHeadlineClicked);
    // Shown once a feed gave it an article.
    buttonTips->hide();
    return buttonTips;
}

QWidget* DialogNetwork::buildHowToArea()
{
    const THomeArea home = startArea("widget_howToUse", tutorialsText, "label_howToUse", seeMoreText,
                                     "button_howTo_more", &DialogNetwork::onHowToMoreClicked);
    QWidget* area = home.area;
    buttonHowToMore = home.more;
    QVBoxLayout* column = home.column;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(howToGridColumnSpacing);
    grid->setVerticalSpacing(howToGridRowSpacing);
    grid->setContentsMargins(howToGridSideMargin, howToGridEndMargin, howToGridSideMargin, howToGridEndMargin);
    const QSize thumbSize(int(howToThumbWidth * tolv::uiScale()), int(howToThumbHeight * tolv::uiScale()));
    for (int i = 0; i < howToButtonCount; ++i) {
        auto* button = new QToolButton(area);
        button->setObjectName(QStringLiteral("button_howTo%1").arg(i + 1));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(thumbSize);
        button->setIconSize(thumbSize);
        showPlaceholder(button);
        connect(button, &QToolButton::clicked, this, &DialogNetwork::onHeadlineClicked);
        grid->addWidget(button, i / howToColumns, i % howToColumns);
        howToUseButtons.append(button);
    }
    column->addLayout(grid);
    column->addStretch(1);
    randomValue = [] { return QRandomGenerator::global()->generate64(); };
    return area;
}

QUrl DialogNetwork::productSite() const
{
    const QUrl site(endpointUrl(QStringLiteral("endpoints/redudSiteUrl")));
    if (isPlaceholderServiceUrl(site) || !isWebAddress(site))
        return {};
    return site;
}

QNetworkAccessManager* DialogNetwork::startSiteDownload(const QString& name, const QUrl& url, qint64 maxBytes)
{
    QNetworkAccessManager* manager = startCappedDownload(QNetworkRequest(url), maxBytes);
    manager->setProperty(downloadKeyProperty, name);
    headlineDownloads.insert(name, manager);
    return manager;
}

QNetworkAccessManager* DialogNetwork::startCappedDownload(const QNetworkRequest& request, qint64 maxBytes)
{
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = manager->get(request);
    // A body over the bound is not read to its end: the download ends as cancelled.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    return manager;
}

void DialogNetwork::finishSiteDownload(QNetworkReply* reply)
{
    auto* manager = reply ? qobject_cast<QNetworkAccessManager*>(reply->manager()) : nullptr;
    if (!manager)
        return;
    const QString name = manager->property(downloadKeyProperty).toString();
    if (headlineDownloads.value(name) == manager)
        headlineDownloads.remove(name);
    manager->deleteLater();
}

void DialogNetwork::fetchKesvHeadline()
{
    const QString name = QString::fromLatin1(feedDownloadName);
    const QUrl site = productSite();
    if (headlineDownloads.contains(name) || site.isEmpty())
        return;
    const QUrl url = howToFeedUrl(site, webLinkLanguageCode(AppContext::instance().language()));
    QNetworkAccessManager* manager = startSiteDownload(name, url, maxHowToFeedBytes);
    connect(manager, &QNetworkAccessManager::finished, this, &DialogNetwork::onFetchKesvHeadline);
}

void DialogNetwork::onFetchKesvHeadline(QNetworkReply* reply)
{
    finishSiteDownload(reply);
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    const QList<THowToItem> items = parseHowToFeed(reply->read(maxHowToFeedBytes + 1));
    if (items.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < howToUseButtons.size(); ++i) {
        QToolButton* button = howToUseButtons[i];
        const THowToItem item = i < items.size() ? items[i] : THowToItem();
        button->setToolTip(plainToolTip(item.title));
        button->setProperty(urlProperty, item.url);
        button->setProperty(thumbUrlProperty, item.thumbnail);
        button->setProperty(cacheKeyProperty,
                            item.thumbnail.isEmpty() ? QString() : item.thumbnail + QLatin1String(cacheKeySuffix));
        button->setProperty(isNewProperty, i < items.size() && isNewHowToItem(item.pubDate, now));
        showPlaceholder(button);
    }
    const THowToItem& tip = items[howToTipIndex(randomValue(), int(items.size()))];
    buttonTips->setText(QString(tip.title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    buttonTips->setProperty(urlProperty, tip.url);
    buttonTips->setToolTip(plainToolTip(tip.title));
    buttonTips->show();
    downloadHeadlineThumbs();
}

void DialogNetwork::downloadHeadlineThumbs()
{
    for (int i = 0; i < howToUseButtons.size(); ++i) {
        QToolButton* button = howToUseButtons[i];
        const QString key = button->property(cacheKeyProperty).toString();
        const auto cached = headlineThumbCache.constFind(key);
        if (!key.isEmpty() && cached != headlineThumbCache.constEnd()) {
            button->setIcon(QIcon(QPixmap::fromImage(*cached)));
            continue;
        }
        const QUrl url(button->property(thumbUrlProperty).toString());
        const QString name = QLatin1String(thumbDownloadPrefix) + QString::number(i);
        if (!isWebAddress(url) || headlineDownloads.contains(name))
            continue;
        QNetworkAccessManager* manager = startSiteDownload(name, url, maxOutsidePictureBytes);
        manager->setProperty(thumbUrlProperty, url.toString());
        connect(manager, &QNetworkAccessManager::finished, this, &DialogNetwork::onHeadlineThumbsDownloadFinished);
    }
}

void DialogNetwork::onHeadlineThumbsDownloadFinished(QNetworkReply* reply)
{
    const QString thumbUrl =
        reply && reply->manager() ? reply->manager()->property(thumbUrlProperty).toString() : QString();
    finishSiteDownload(reply);
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    const QImage picture = readOutsidePicture(reply->read(maxOutsidePictureBytes + 1));
    // The picture goes to the button whose article it was fetched for, wherever that is now.
    for (QToolButton* button : std::as_const(howToUseButtons)) {
        if (button->property(thumbUrlProperty).toString() != thumbUrl)
            continue;
        const QImage composed =
            composeHowToThumbnail(picture, button->property(isNewProperty).toBool(), homeNewBadge());
        button->setIcon(QIcon(QPixmap::fromImage(composed)));
        headlineThumbCache.insert(button->property(cacheKeyProperty).toString(), composed);
    }
}

void DialogNetwork::onHeadlineClicked()
{
    const QObject* button = sender();
    if (!button)
        return;
    const QString url = button->property(urlProperty).toString();
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("headlineClicked"), url);
    openUrl(QUrl(url), false);
}

void DialogNetwork::onHowToMoreClicked()
{
    const QUrl site = productSite();
    const QUrl url =
        site.isEmpty() ? QUrl() : howToMoreUrl(site, webLinkLanguageCode(AppContext::instance().language()));
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("howtoMoreClicked"), url.toString());
    openUrl(url, false);
}
