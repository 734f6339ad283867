#include "ui/home/dialog_kesv_contest_list.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/common/clickable_label.h"
#include "ui/home/contest_seen_codes.h"
#include "ui/home/widget_contest_item.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"

namespace {

enum ContestListText : int {
    listSeeMoreText = 9720,
    listTitleText = 10116,
    listStartAscendingText = 10133,
    listStartDescendingText = 10134,
    listDeadlineAscendingText = 10135,
    listDeadlineDescendingText = 10136,
    listApplyOnWebText = 10139,
};

constexpr char listMasterCodesKey[] = "masterCodes";
constexpr QSize listInitialSize(520, 800);
constexpr int listMaxWidth = 530;
constexpr int listMaxEntriesWidth = 500;
constexpr int listSortBoxWidth = 200;
constexpr double listLinkFontScale = 1.5;
// The contest page is opened with this mark of where the visit came from.
constexpr char listPageMark[] = "?ref=kestrovapaintpro";
constexpr char listMoreContestsPath[] = "/contests/openList/";
constexpr char listMoreContestsFragment[] = "currentother";
constexpr char listLinkStyle[] = "ClickableLabel:hover {   color: rgb(0, 156, 229);}ClickableLabel {  "
                                 "background-color:transparent;  border:0;  margin:20;  padding:0;  "
                                 "color: rgb(0, 170, 255);  text-decoration: underline;}";

QString listText(int id)
{
    return AppContext::instance().messageText(id);
}

// An illustration contest whose works span several pages is entered on the web site.
bool listEntersOnWebSite(const Kesv::Contest& contest)
{
    if (contest.categories().isEmpty())
        return false;
    const Kesv::ContestCategory& category = contest.categories().constFirst();
    return category.categoryCode == QLatin1String(Kesv::illustrationCategory)
        && (category.npagesMin > 1 || category.npagesMax > 1);
}

} // namespace

DialogKesvContestList::DialogKesvContestList(const Kesv::ContestList& contests, QWidget* parent)
    : DialogSettingRestorableBase(parent), contests_(std::make_unique<Kesv::ContestList>())
{
    buildForm();
    AppContext::removeHelpButton(this);
    setWindowTitle(listText(listTitleText));
    restoreSettings(QLatin1String(lastSettingsFile));
    for (const Kesv::Contest& contest : contests) {
        Kesv::Contest copy(contest);
        copy.setNew(!seenMasterCodes_.contains(copy.contestMasterCode()));
        contests_->append(copy);
    }
    saveSettings(QLatin1String(lastSettingsFile));
    const std::pair<Kesv::ContestOrder, int> orders[] = {
        {Kesv::ContestOrder::startAscending, listStartAscendingText},
        {Kesv::ContestOrder::startDescending, listStartDescendingText},
        {Kesv::ContestOrder::deadlineAscending, listDeadlineAscendingText},
        {Kesv::ContestOrder::deadlineDescending, listDeadlineDescendingText}};
    for (const auto& [data, text] : orders)
        combo_sort->addItem(listText(text), int(data));
    combo_sort->setFixedWidth(listSortBoxWidth);
    combo_sort->setCurrentIndex(combo_sort->findData(int(Kesv::ContestOrder::startDescending)));
    connect(combo_sort, &QComboBox::currentIndexChanged, this, &DialogKesvContestList::onSortOrderChanged);
    onSortOrderChanged();
}

DialogKesvContestList::~DialogKesvContestList() = default;

void DialogKesvContestList::buildForm()
{
    setObjectName(QStringLiteral("DialogKesvContestList"));
    resize(listInitialSize);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setMaximumWidth(listMaxWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* sortArea = new QWidget(this);
    sortArea->setObjectName(QStringLiteral("widget_sort"));
    auto* sortRow = new QHBoxLayout(sortArea);
    sortRow->setSpacing(2);
    sortRow->setContentsMargins(2, 2, 2, 2);
    sortRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    combo_sort = new QComboBox(sortArea);
    combo_sort->setObjectName(QStringLiteral("combo_sort"));
    sortRow->addWidget(combo_sort);
    layout->addWidget(sortArea);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    widget_main = new QWidget(contents);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    widget_main->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    widget_main->setMaximumWidth(listMaxEntriesWidth);
    auto* entries = new QVBoxLayout(widget_main);
    entries->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(widget_main);
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea);
}

QString DialogKesvContestList::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogKesvContestList/");
}

QJsonObject DialogKesvContestList::toJson() const
{
    QJsonArray codes;
    for (const Kesv::Contest& contest : std::as_const(*contests_)) {
        if (contest.isSupportedCategory())
            codes.append(contest.contestMasterCode());
    }
    return QJsonObject{{QLatin1String(listMasterCodesKey), codes}};
}

void DialogKesvContestList::fromJson(const QJsonObject& json)
{
    seenMasterCodes_ = seenContestCodes(json).value_or(QSet<QString>());
}

void DialogKesvContestList::onSortOrderChanged()
{
    // Any other value, the initial one among them, orders by start date, latest first.
    const int order = combo_sort->currentData().toInt();
    const bool known =
        order >= int(Kesv::ContestOrder::startAscending) && order <= int(Kesv::ContestOrder::deadlineDescending);
    Kesv::sortContests(*contests_, known ? Kesv::ContestOrder(order) : Kesv::ContestOrder::startDescending);
    // The chosen contest belongs to an entry about to go.
    selectedContest_ = nullptr;
    QLayout* entries = widget_main->layout();
    clearLayout(entries);
    for (const Kesv::Contest& contest : std::as_const(*contests_)) {
        if (!contest.isSupportedCategory())
            continue;
        auto* item = new WidgetContestItem(contest);
        entries->addWidget(item);
        item->loadBanner();
        connect(item, &WidgetContestItem::contestSelected, this, &DialogKesvContestList::onContestSelected);
    }
    moreContestsLink = new ClickableLabel;
    moreContestsLink->setObjectName(QStringLiteral("label_moreContests"));
    moreContestsLink->setStyleSheet(QLatin1String(listLinkStyle));
    moreContestsLink->setAlignment(Qt::AlignCenter);
    moreContestsLink->setCursor(Qt::PointingHandCursor);
    QFont font = moreContestsLink->font();
    font.setPointSize(int(font.pointSize() * listLinkFontScale));
    moreContestsLink->setFont(font);
    moreContestsLink->setTextFormat(Qt::PlainText);
    moreContestsLink->setText(listText(listSeeMoreText));
    connect(moreContestsLink, &ClickableLabel::clicked, this, &DialogKesvContestList::onMoreContestClicked);
    entries->addWidget(moreContestsLink);
}

void DialogKesvContestList::onContestSelected(Kesv::Contest* contest)
{
    if (!contest)
        return;
    selectedContest_ = contest;
    if (!listEntersOnWebSite(*contest)) {
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Information, QString(), listText(listApplyOnWebText),
                    QMessageBox::Yes | QMessageBox::No);
    if (runCloudBox(box) == QMessageBox::Yes)
        openExternalUrl(QUrl(contest->detailPageUrl() + QLatin1String(listPageMark), QUrl::TolerantMode));
    reject();
}

QUrl DialogKesvContestList::moreContestsUrl(const QString& languageCode)
{
    const QUrl site(endpointUrl(QStringLiteral("endpoints/kesvUrl")));
    if (site.host().isEmpty() || isPlaceholderServiceUrl(site))
        return QUrl();
    QUrl url = site.resolved(QUrl(QLatin1String(listMoreContestsPath)));
    url.setQuery(QStringLiteral("ref=kestrovapaintpro&locale=") + languageCode);
    url.setFragment(QLatin1String(listMoreContestsFragment));
    return url;
}

void DialogKesvContestList::onMoreContestClicked()
{
    QString code = webLinkLanguageCode(AppContext::instance().language());
    if (code.isEmpty())
        code = QStringLiteral("ja");
    const QUrl url = moreContestsUrl(code);
    postAnalyticsEvent(QStringLiteral("DialogKesvContestList"), QStringLiteral("contestMoreClicked"), url.toString());
    openExternalUrl(url);
}
