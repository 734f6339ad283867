// The home dialog's popular works: the headline list of the publishing service kept for a day in a
// file, its pictures and avatars cached under the SHA-1 of their address, and the panel's slots.
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/geometry/display_scale.h"
#include "ui/home/dialog_network.h"
#include "ui/home/dialog_network_popular_works.h"
#include "ui/home/headline_cache.h"
#include "ui/home/home_picture.h"
#include "ui/home/popular_works_card.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/web_address.h"

namespace {

// Message texts: the panel's header and its link to the whole ranking.
constexpr int popularWorksText = 10171;
constexpr int worksSeeMoreText = 9720;
constexpr int popularWorksPanelSide = 360;
// Shown until the first work's card is drawn.
constexpr char popularWorksPlaceholder[] = ":/images/network_image_placeholder.png";
constexpr char headlineStampKey[] = "DialogNetwork/lastFetchKesvHeadlineIllusts";
constexpr char headlineCacheFolder[] = "headline_illusts_cache";
constexpr char headlineListFileName[] = "headlinelist.json";
constexpr char pictureKind[] = "illust";
constexpr char avatarKind[] = "avator";
constexpr char headlinePictureSuffix[] = ".png";
// The download's address and whether it is a picture or an avatar.
constexpr char illustKeyProperty[] = "key";
constexpr char illustKindProperty[] = "name";
constexpr char headlineBrowserAgent[] = "Mozilla/5.0";

void postPopularWorksEvent(const char* action)
{
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QString::fromLatin1(action), QString());
}

} // namespace

QWidget* DialogNetwork::buildPopularWorksArea()
{
    const THomeArea home =
        startArea("widget_drawmere_ranking", popularWorksText, "label_drawmere_ranking_header", worksSeeMoreText,
                  "button_popularWorks_more", &DialogNetwork::onPopularWorksMoreClicked);
    QWidget* area = home.area;
    buttonPopularWorksMore = home.more;
    QVBoxLayout* column = home.column;
    buttonPopularWorks = new DialogNetworkPopularWorks(area);
    buttonPopularWorks->setObjectName(QStringLiteral("button_popularWorks"));
    const int side = int(popularWorksPanelSide * tolv::uiScale());
    buttonPopularWorks->setFixedSize(side, side);
    buttonPopularWorks->setIconSize(QSize(side, side));
    buttonPopularWorks->setFlat(true);
    buttonPopularWorks->setIcon(QIcon(QString::fromLatin1(popularWorksPlaceholder)));
    connect(buttonPopularWorks, &DialogNetworkPopularWorks::prev, this, &DialogNetwork::onPopularWorksPrev);
    connect(buttonPopularWorks, &DialogNetworkPopularWorks::next, this, &DialogNetwork::onPopularWorksNext);
    connect(buttonPopularWorks, &DialogNetworkPopularWorks::illustDetail, this, &DialogNetwork::onPopularWorksDetail);
    connect(buttonPopularWorks, &DialogNetworkPopularWorks::illustAuthor, this, &DialogNetwork::onPopularWorksAuthor);
    column->addWidget(buttonPopularWorks);
    // The header and the panel stand at the top of the row, beside the how-to buttons.
    column->addStretch(1);
    illustHeadlineList = new Kesv::IllustHeadlineList;
    currentTime = [] { return QDateTime::currentDateTime(); };
    return area;
}

void DialogNetwork::fetchKesvHeadlineIllusts()
{
    // Without the main window's settings there is no stamp to keep the list by: nothing is asked.
    // The running request fills the list it was given: a second one would only add the same works.
    if (!configSettings || headlines_.busy())
        return;
    illustHeadlineList->clear();
    const QString stamp = configSettings->value(QLatin1String(headlineStampKey)).toString();
    const QString file =
        dataFolder_ + QLatin1String(headlineCacheFolder) + QLatin1Char('/') + QLatin1String(headlineListFileName);
    if (isHeadlineListStale(stamp, currentTime()) || !QFileInfo::exists(file)) {
        headlines_.refresh();
        return;
    }
    illustHeadlineList->importFromJson(readHeadlineListFile(file));
    if (illustHeadlineList->isEmpty())
        return;
    popularWorksIndex = int(quint32(randomValue()) % quint32(illustHeadlineList->count()));
    showHeadlineIllust();
}

void DialogNetwork::onFetchKesvHeadlineIllusts()
{
    *illustHeadlineList = std::move(*headlines_.takeRecords());
    if (illustHeadlineList->isEmpty())
        return;
    const QString folder = dataFolder_ + QLatin1String(headlineCacheFolder) + QLatin1Char('/');
    pruneHeadlineCache(folder + QLatin1String(pictureKind), headlinePictureNames(*illustHeadlineList));
    pruneHeadlineCache(folder + QLatin1String(avatarKind), headlineAvatarNames(*illustHeadlineList));
    configSettings->setValue(QLatin1String(headlineStampKey), currentTime().toString(Qt::ISODate));
    popularWorksIndex = int(quint32(randomValue()) % quint32(illustHeadlineList->count()));
    showHeadlineIllust();
    // A list that cannot be kept is asked for again at the next show.
    static_cast<void>(
        writeHeadlineListFile(folder + QLatin1String(headlineListFileName), illustHeadlineList->rawJson()));
}

QString DialogNetwork::headlineIllustCachePath(const QString& kind, const QString& url) const
{
    const QString path = dataFolder_ + QLatin1String(headlineCacheFolder) + QLatin1Char('/') + kind + QLatin1Char('/')
        + headlineCacheName(url) + QLatin1String(headlinePictureSuffix);
    return QFileInfo(path).isFile() ? path : QString();
}

void DialogNetwork::showHeadlineIllust()
{
    const int count = illustHeadlineList->count();
    if (count == 0)
        return;
    popularWorksIndex = ((popularWorksIndex % count) + count) % count;
    Kesv::IllustHeadlineItem* item = illustHeadlineList->at(popularWorksIndex);
    const struct {
        const char* kind;
        QString url;
        void (Kesv::IllustHeadlineItem::*store)(const QImage&);
    } images[] = {{pictureKind, item->mobileUrl(), &Kesv::IllustHeadlineItem::setIllustImage},
                  {avatarKind, item->authorAvatarUrl(), &Kesv::IllustHeadlineItem::setAvatarImage}};
    bool allCached = true;
    for (const auto& image : images) {
        const QString kind = QString::fromLatin1(image.kind);
        const QString cached = headlineIllustCachePath(kind, image.url);
        if (!cached.isEmpty()) {
            (item->*image.store)(readOutsidePicture(cached));
            continue;
        }
        allCached = false;
        // Only web addresses are fetched: the list comes from outside.
        if (illustDownloads.contains(image.url) || !isWebAddress(QUrl(image.url)))
            continue;
        QNetworkRequest request{QUrl(image.url)};
        request.setRawHeader("User-Agent",
                             QStringLiteral("%1/%2").arg(QLatin1String(headlineBrowserAgent), userAgent()).toUtf8());
        QNetworkAccessManager* manager = startCappedDownload(request, maxOutsidePictureBytes);
        manager->setProperty(illustKeyProperty, image.url);
        manager->setProperty(illustKindProperty, kind);
        illustDownloads.insert(image.url, manager);
        connect(manager, &QNetworkAccessManager::finished, this,
                &DialogNetwork::onHeadlineIllustThumbsDownloadFinished);
    }
    if (!allCached)
        return;
    drawPopularWorkCard(popularWorksIndex);
    showPopularWorkCard(*illustHeadlineList->at(popularWorksIndex));
}

void DialogNetwork::onHeadlineIllustThumbsDownloadFinished(QNetworkReply* reply)
{
    auto* manager = reply ? qobject_cast<QNetworkAccessManager*>(reply->manager()) : nullptr;
    if (!manager)
        return;
    const QString key = manager->property(illustKeyProperty).toString();
    const QString name = manager->property(illustKindProperty).toString();
    if (illustDownloads.value(key) == manager)
        illustDownloads.remove(key);
    manager->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return;
    const QImage image = readOutsidePicture(reply->read(maxOutsidePictureBytes + 1));
    const bool isPicture = name == QLatin1String(pictureKind);
    // The image goes to the works it was fetched for, wherever the panel has moved since.
    for (int i = 0; i < illustHeadlineList->count(); ++i) {
        Kesv::IllustHeadlineItem* item = illustHeadlineList->at(i);
        if (isPicture && item->mobileUrl() == key)
            item->setIllustImage(image);
        else if (!isPicture && item->authorAvatarUrl() == key)
            item->setAvatarImage(image);
    }
    // A picture that did not decode is not kept: the next show of its work asks for it again.
    const QString folder = dataFolder_ + QLatin1String(headlineCacheFolder) + QLatin1Char('/') + name;
    if (!image.isNull())
        static_cast<void>(image.save(
            folder + QLatin1Char('/') + headlineCacheName(key) + QLatin1String(headlinePictureSuffix), "PNG"));
    if (!illustDownloads.isEmpty() || popularWorksIndex >= illustHeadlineList->count())
        return;
    drawPopularWorkCard(popularWorksIndex);
    showPopularWorkCard(*illustHeadlineList->at(popularWorksIndex));
}

void DialogNetwork::drawPopularWorkCard(int index)
{
    if (index < 0 || index >= illustHeadlineList->count())
        return;
    Kesv::IllustHeadlineItem* item = illustHeadlineList->at(index);
    TPopularWorkCard card;
    card.title = item->title();
    card.authorName = item->authorName();
    card.picture = item->illustImage();
    card.avatar = item->avatarImage();
    card.favourites = quint64(qMax(0, item->nFavorites()));
    card.likes = quint64(qMax(0, item->nLikes()));
    card.views = quint64(qMax(0, item->nViews()));
    item->setCardImage(composePopularWorkCard(card, buttonPopularWorks->size()));
}

bool DialogNetwork::showPopularWorkCard(const Kesv::IllustHeadlineItem& item)
{
    if (item.cardImage().isNull())
        return false;
    buttonPopularWorks->setIcon(QIcon(QPixmap::fromImage(item.cardImage())));
    buttonPopularWorks->setToolTip(popularWorkToolTip(item));
    return true;
}

void DialogNetwork::onPopularWorksPrev()
{
    const int count = illustHeadlineList->count();
    if (count == 0)
        return;
    popularWorksIndex = popularWorksIndex - 1 < 0 ? count - 1 : popularWorksIndex - 1;
    showHeadlineIllust();
}

void DialogNetwork::onPopularWorksNext()
{
    const int count = illustHeadlineList->count();
    if (count == 0)
        return;
    popularWorksIndex = (popularWorksIndex + 1) % count;
    showHeadlineIllust();
}

void DialogNetwork::onPopularWorksDetail()
{
    postPopularWorksEvent("onPopularWorksDetail");
    const bool shown = popularWorksIndex >= 0 && popularWorksIndex < illustHeadlineList->count();
    openWebAddress(QUrl(shown ? illustHeadlineList->at(popularWorksIndex)->url() : QString()));
}

void DialogNetwork::onPopularWorksAuthor()
{
    postPopularWorksEvent("onPopularWorksAuthor");
    const bool shown = popularWorksIndex >= 0 && popularWorksIndex < illustHeadlineList->count();
    openWebAddress(QUrl(shown ? illustHeadlineList->at(popularWorksIndex)->authorUrl() : QString()));
}

void DialogNetwork::onPopularWorksMoreClicked()
{
    if (illustHeadlineList->url().isEmpty())
        return;
    postPopularWorksEvent("popularWorksMoreClicked");
    openWebAddress(QUrl(illustHeadlineList->url()));
}

void DialogNetwork::openWebAddress(const QUrl& url)
{
    // The addresses come from outside: an empty one or another scheme opens nothing.
    if (isWebAddress(url))
        openUrl(url, true);
}
