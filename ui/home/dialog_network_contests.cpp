// The home dialog's contest area: the contest list read at every show, the banner of one contest, its
// page, and the count of contests the contest list has not shown yet on the entry button.
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/common/new_arrival_button.h"
#include "ui/home/contest_pictures.h"
#include "ui/home/contest_seen_codes.h"
#include "ui/home/dialog_network.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesvmodel/kesv_contest.h"

namespace {

constexpr int contestInfoText = 9719;
constexpr int contestSeeMoreText = 9720;
constexpr int noContestText = 9721;
constexpr QSize bannerSize(444, 250);
constexpr QSize bannerPlaceholderSize(300, 250);
constexpr char bannerPlaceholder[] = ":/images/network_image_placeholder.png";
constexpr char reloadIcon[] = ":/images/icons_reload.png";
constexpr char contestListEndpoint[] = "endpoints/contestJsonUrl";
// The contest page is opened with this mark of where the visit came from.
constexpr char contestPageMark[] = "?ref=kestrovapaintpro";
// The codes the contest list has shown, which it keeps; anything larger is not its file.
constexpr char seenContestsFile[] = "dialogSettings/DialogKesvContestList/default.json";
constexpr qint64 maxSeenContestsBytes = qint64(4) << 20;

void postContestEvent(const QString& action, const QString& label = QString())
{
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), action, label);
}

void showBanner(QToolButton* button, const QString& path)
{
    const QImage image = path.isEmpty() ? QImage() : readOutsidePicture(path);
    if (image.isNull())
        return;
    button->setIcon(QIcon(QPixmap::fromImage(image.scaled(bannerSize, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    button->setIconSize(bannerSize);
}

} // namespace

QWidget* DialogNetwork::buildContestArea()
{
    const AppContext& context = AppContext::instance();
    const THomeArea home = startArea("widget_contestInfo", contestInfoText, "label_contestInfo", contestSeeMoreText,
                                     "button_contest_more", &DialogNetwork::onContestMoreClicked);
    QWidget* area = home.area;
    QVBoxLayout* column = home.column;
    QHBoxLayout* header = home.header;
    header->setSpacing(5);
    buttonContestMore = home.more;
    buttonContestReload = new QToolButton(area);
    buttonContestReload->setObjectName(QStringLiteral("button_contest_reload"));
    buttonContestReload->setIcon(QIcon(QString::fromLatin1(reloadIcon)));
    buttonContestReload->setCursor(Qt::PointingHandCursor);
    // Reloading is for a test list: only a list address other than the built-in one offers it.
    buttonContestReload->setVisible(endpointUrl(QLatin1String(contestListEndpoint))
                                    != defaultEndpointUrl(QLatin1String(contestListEndpoint)));
    // Beside "See more", before the header's closing stretch.
    header->insertWidget(header->count() - 1, buttonContestReload);

    auto* inner = new QHBoxLayout;
    inner->setSpacing(0);
    inner->setContentsMargins(10, 0, 0, 0);
    labelNoContest = new QLabel(context.messageText(noContestText), area);
    labelNoContest->setObjectName(QStringLiteral("label_noContest"));
    labelNoContest->setIndent(20);
    labelNoContest->hide();
    inner->addWidget(labelNoContest);
    auto* banner = new QToolButton(area);
    banner->setObjectName(QStringLiteral("button_contest1"));
    banner->setFixedSize(bannerSize);
    banner->setCursor(Qt::PointingHandCursor);
    banner->setIcon(QIcon(QString::fromLatin1(bannerPlaceholder)));
    banner->setIconSize(bannerPlaceholderSize);
    inner->addWidget(banner);
    column->addLayout(inner);
    contestButtons = {banner};
    contestList = new Kesv::ContestList;

    connect(banner, &QToolButton::clicked, this, &DialogNetwork::onContestClicked);
    connect(buttonContestReload, &QToolButton::clicked, this, &DialogNetwork::onContestReloadClicked);
    return area;
}

void DialogNetwork::fetchKesvContestList()
{
    // The running request appends to the list it was given: emptying the list under it or asking
    // again would only mix two replies.
    if (contests_.busy())
        return;
    contestList->clear();
    // Without the service nothing would answer: the area says there is no contest.
    if (!isServiceConfigured()) {
        updateNewContestCount();
        onContestReloadClicked();
        return;
    }
    buttonApplyContest->setEnabled(false);
    buttonContestMore->setEnabled(false);
    contests_.refresh();
}

void DialogNetwork::onFetchKesvContestList(const KesvApiError* error)
{
    if (error)
        error->showApiError(false);
    else
        *contestList = std::move(*contests_.takeRecords());
    buttonApplyContest->setEnabled(true);
    buttonContestMore->setEnabled(true);
    updateNewContestCount();
    onContestReloadClicked();
}

void DialogNetwork::updateNewContestCount()
{
    QFile file(dataFolder_ + QLatin1String(seenContestsFile));
    QByteArray text;
    if (file.size() <= maxSeenContestsBytes && file.open(QIODevice::ReadOnly))
        text = file.read(maxSeenContestsBytes);
    buttonApplyContest->count = newContestCount(*contestList, seenContestCodes(text));
    buttonApplyContest->update();
}

void DialogNetwork::onContestReloadClicked()
{
    QToolButton* banner = contestButtons.constFirst();
    if (contestList->isEmpty()) {
        banner->hide();
        labelNoContest->show();
        adjustSize();
        return;
    }
    const Kesv::Contest* contest =
        std::as_const(*contestList).at(int(quint32(randomValue()) % quint32(contestList->count())));
    banner->setToolTip(contest->title());
    banner->setProperty("url", contest->detailPageUrl());
    showBanner(banner, cachedContestPicture(contest->bannerImage().cacheBaseName()));
    // The banner is asked for on every choice, cached or not, so that a changed picture arrives. The
    // download works on its own copy, which it owns, and writes under the hash of the address.
    auto* copy = new Kesv::ContestBanner(contest->bannerImage());
    const auto downloaded = [this](const QString& path) { showBanner(contestButtons.constFirst(), path); };
    if (KesvFileDownloadProxy* download = startContestPictureDownload(copy, copy->cacheBaseName(), this, downloaded))
        addRunningProxy(download);
    banner->show();
    labelNoContest->hide();
    postContestEvent(QStringLiteral("contestShow"), contest->contestMasterCode());
}

void DialogNetwork::onContestClicked()
{
    QToolButton* banner = contestButtons.constFirst();
    const QString url = banner->property("url").toString();
    postContestEvent(QStringLiteral("contestClicked"), banner->property("cachekey").toString());
    // Before any contest was shown there is no page to open; openUrl refuses anything but http and https.
    if (url.isEmpty())
        return;
    openUrl(QUrl(url + QLatin1String(contestPageMark)), false);
}

void DialogNetwork::onContestMoreClicked()
{
    postContestEvent(QStringLiteral("contestMoreClicked"));
    onButtonApplyContestClicked();
}
