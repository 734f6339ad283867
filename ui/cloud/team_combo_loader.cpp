#include "ui/cloud/team_combo_loader.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <memory>
#include <utility>

#include "ui/cloud/thumbnail_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"

namespace {

// The storage mark of a full team, else its picture when it is already on disk (a selector downloads
// none), else nothing.
QIcon teamEntryIcon(const Kesv::Team& team)
{
    if (team.isStorageQuotaExceeded())
        return QIcon(QStringLiteral(":/images/artworklist_storage_exceeded.png"));
    const QString cached = team.thumbnail().isNull() ? QString() : cachedCloudFile(team.thumbnail().uuid());
    if (cached.isEmpty())
        return QIcon();
    QPixmap picture;
    makeThumbnailPixmap(picture, cached, QString());
    return QIcon(picture);
}

} // namespace

TeamComboLoader::TeamComboLoader(QComboBox* comboBox, QObject* parent) : QObject(parent), comboBox_(comboBox)
{
}

TeamComboLoader::~TeamComboLoader()
{
    abortAll();
}

const QList<Kesv::Team>& TeamComboLoader::sharedTeams()
{
    return Kesv::signedInTeams();
}

void TeamComboLoader::clearSharedTeamList()
{
    Kesv::signedInTeams().clear();
}

void TeamComboLoader::abortAll()
{
    if (KesvApiProxy* fetch = std::exchange(runningFetch_, nullptr)) {
        fetch->abort();
        fetch->deleteLater();
    }
    delete std::exchange(fetchedList_, nullptr);
}

void TeamComboLoader::loadTeamToComboBox(bool enableWhenFilled, bool forceReload)
{
    if (!comboBox_)
        return;
    if (enableWhenFilled && !enableConnected_) {
        enableConnected_ = true;
        connect(this, &TeamComboLoader::teamComboBoxRefreshed, comboBox_, [this] { comboBox_->setEnabled(true); });
    }
    if (!forceReload && !Kesv::signedInTeams().isEmpty()) {
        fill(Kesv::signedInTeams());
        return;
    }
    // Without a signed-in user there are no teams to ask for.
    if (!Kesv::isLoggedIn())
        return;
    abortAll();
    fetchedList_ = new Kesv::TeamList;
    auto* proxy = new KesvResourceListFetchProxy(fetchedList_, this);
    runningFetch_ = proxy;
    proxy->send(this, SLOT(refreshTeamComboBox(KesvApiError*, KesvApiProxy*)));
}

void TeamComboLoader::reloadTeamToComboBox()
{
    loadTeamToComboBox(false, true);
}

void TeamComboLoader::refreshTeamComboBox(KesvApiError* error, KesvApiProxy* proxy)
{
    if (proxy != runningFetch_)
        return;
    runningFetch_ = nullptr;
    proxy->deleteLater();
    const std::unique_ptr<Kesv::TeamList> list(std::exchange(fetchedList_, nullptr));
    // A failed fetch leaves the selector and the shared teams as they were.
    if (error || !comboBox_)
        return;
    Kesv::signedInTeams() = list->items();
    fill(Kesv::signedInTeams());
}

void TeamComboLoader::fill(const QList<Kesv::Team>& teams)
{
    QSignalBlocker block(comboBox_);
    comboBox_->clear();
    comboBox_->setEnabled(false);
    int candidate = -1;
    auto* model = qobject_cast<QStandardItemModel*>(comboBox_->model());
    for (const Kesv::Team& team : teams) {
        comboBox_->addItem(teamEntryIcon(team), team.name(), team.id());
        QStandardItem* item = model ? model->item(comboBox_->count() - 1) : nullptr;
        if (item && team.requesterPermissionSuspended()) {
            QFont font = item->font();
            font.setStrikeOut(true);
            item->setFont(font);
        }
        if (team.hasPermission(requiredTeamPermission)) {
            if (candidate < 0)
                candidate = comboBox_->count() - 1;
        } else if (item) {
            item->setEnabled(false);
        }
    }
    if (hasNoTeamEntry) {
        comboBox_->insertItem(0, noTeamText, qint64(-1));
        candidate = 0;
    }
    int index = candidate;
    if (preferredTeamId > 0) {
        index = comboBox_->findData(preferredTeamId);
        // The project's own team is not among the user's: nothing may be chosen.
        if (index < 0)
            return;
    } else if (fallbackTeamId > 0) {
        if (const int fallback = comboBox_->findData(fallbackTeamId); fallback >= 0)
            index = fallback;
    }
    comboBox_->setCurrentIndex(index);
    block.unblock();
    emit teamComboBoxRefreshed();
}
