/*
 * Shows an account's storage use and joined teams as two labelled bars. The constructor builds the
 * widgets, sets their texts and calls updateStatus, which reads the signed-in account and passes
 * both pairs of used and limit to fillBar. fillBar picks the colour, the fill and the text, and
 * takes a function that turns a number into its figure, so byte sizes and plain counts share one
 * path. Nothing here listens for account changes: a later refresh takes another call of
 * updateStatus.
 */
#include "ui/kesvwidgets/widget_cloud_subsc_status.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <functional>

#include "app/app_context.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"

namespace {

constexpr int storageUsageText = 10172; // "Cloud Storage Usage"
constexpr int joinedTeamsText = 10173;  // "Number of joined teams"
constexpr int unlimitedText = 10174;    // "Unlimited"
constexpr int smallPointSize = 8;
constexpr int fullPercent = 100;

void setSmallFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSize(smallPointSize);
    widget->setFont(font);
}

// One bar: a limit of 0 or less is none, shown full with "Unlimited".
void fillBar(QProgressBar* bar, qint64 used, qint64 limit, bool warning, bool exceeded,
             const std::function<QString(qint64)>& figure)
{
    // Exceeded wins when both flags are set: the warning colour needs warning without exceeded.
    const char* style = WidgetCloudSubscStatus::normalChunkStyle;
    if (warning && !exceeded)
        style = WidgetCloudSubscStatus::warningChunkStyle;
    else if (exceeded)
        style = WidgetCloudSubscStatus::exceededChunkStyle;
    bar->setStyleSheet(QLatin1String(style));
    bar->setMaximum(fullPercent);
    if (limit > 0) {
        // Multiplying first keeps the share in whole numbers: 3 teams of 5 give 300 / 5 = 60,
        // where 3 / 5 alone would be 0.
        bar->setValue(int(used * fullPercent / limit));
        bar->setFormat(figure(used) + QStringLiteral(" / ") + figure(limit));
    } else {
        bar->setValue(fullPercent);
        bar->setFormat(figure(used) + QStringLiteral(" / ") + AppContext::instance().messageText(unlimitedText));
    }
}

} // namespace

WidgetCloudSubscStatus::WidgetCloudSubscStatus(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WidgetCloudSubscStatus"));
    resize(400, 46);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    label_cloud_storage_usage = new QLabel(this);
    label_cloud_storage_usage->setObjectName(QStringLiteral("label_cloud_storage_usage"));
    progressBar_storage = new QProgressBar(this);
    progressBar_storage->setObjectName(QStringLiteral("progressBar_storage"));
    label_num_of_joined_teams = new QLabel(this);
    label_num_of_joined_teams->setObjectName(QStringLiteral("label_num_of_joined_teams"));
    progressBar_team = new QProgressBar(this);
    progressBar_team->setObjectName(QStringLiteral("progressBar_team"));
    // A braced list needs one element type, hence the casts of labels and bars to QWidget*.
    for (QWidget* widget :
         {static_cast<QWidget*>(label_cloud_storage_usage), static_cast<QWidget*>(progressBar_storage),
          static_cast<QWidget*>(label_num_of_joined_teams), static_cast<QWidget*>(progressBar_team)})
        setSmallFont(widget);
    // A new QProgressBar starts at -1, below its minimum and without text; 0 makes it an empty
    // bar.
    progressBar_storage->setValue(0);
    progressBar_team->setValue(0);
    grid->addWidget(label_cloud_storage_usage, 0, 0);
    grid->addWidget(progressBar_storage, 0, 1);
    grid->addWidget(label_num_of_joined_teams, 1, 0);
    grid->addWidget(progressBar_team, 1, 1);
    label_cloud_storage_usage->setText(AppContext::instance().messageText(storageUsageText));
    label_num_of_joined_teams->setText(AppContext::instance().messageText(joinedTeamsText));
    updateStatus();
}

void WidgetCloudSubscStatus::updateStatus()
{
    const Kesv::AuthUser& account = Kesv::authUser();
    // Signed out, the bars keep what they hold, which is 0 on the constructor's call.
    if (!account.isLoggedIn())
        return;
    const Kesv::CloudOption option = account.cloudOption();
    // A negative byte count is shown as 0, since quint64(-1) would read as 18446744073709551615.
    fillBar(progressBar_storage, option.storageUsageBytes(), option.storageQuotaBytes(), option.isStorageQuotaWarning(),
            option.isStorageQuotaExceeded(),
            [](qint64 bytes) { return byteSizeText(quint64(qMax<qint64>(0, bytes))); });
    fillBar(progressBar_team, option.nMemberships(), option.nMembershipsLimit(), option.isNMembershipsLimitWarning(),
            option.isNMembershipsLimitExceeded(), [](qint64 count) { return QString::number(count); });
}
