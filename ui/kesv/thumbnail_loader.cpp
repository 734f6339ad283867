#include "ui/kesv/thumbnail_loader.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>

#include <utility>

#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_file.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resources.h"
#include "ui/kesv/kesv_team.h"

namespace {

// What a team entry of a selector carries beside its id.
enum TeamEntryRole {
    teamUrlRole = Qt::UserRole + 100,
    teamDescriptionRole,
    teamSuspendedRole,
    teamStorageWarningRole,
    teamStorageExceededRole,
    teamPermissionRole,
};

constexpr qint64 noTeamId = -1;

// The teams of the last fetch, shared by every loader of the process.
Kesv::TeamList& sharedTeamList()
{
    static Kesv::TeamList teams;
    return teams;
}

} // namespace

void makeThumbnailPixmap(QPixmap& out, const QString& imageFile, const QString& background)
{
    const QImage image = QImage(imageFile).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        out = QPixmap();
        return;
    }
    QPixmap pixmap(image.size());
    pixmap.fill(QColor(background.isEmpty() ? QStringLiteral("white") : background));
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    painter.end();
    out = pixmap;
}

void DefaultThumbnailLoaderCallBacks::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty())
        return;
    QPixmap pixmap;
    makeThumbnailPixmap(pixmap, localFile, QString());
    item->setIcon(QIcon(pixmap));
}

qint64 DefaultThumbnailLoaderCallBacks::fallbackTeamId() const
{
    return Kesv::authUser().primaryTeamId();
}

ThumbnailLoader::ThumbnailLoader(IThumbnailLoaderCallbacks* callbacks, QObject* parent)
    : QObject(parent)
    , callbacks_(callbacks)
{
}

ThumbnailLoader::~ThumbnailLoader()
{
    abortAll();
}

void ThumbnailLoader::clearSharedTeamList()
{
    sharedTeamList().clear();
}

void ThumbnailLoader::loadTeamToComboBox(bool enableAfterLoaded, bool reload)
{
    if (!callbacks_->teamComboBox())
        return;
    if (enableAfterLoaded)
        connect(this, &ThumbnailLoader::teamComboBoxRefreshed, this, &ThumbnailLoader::enableTeamCombo,
                Qt::UniqueConnection);
    if (!reload && !sharedTeamList().items().isEmpty()) {
        fillTeamComboBox(sharedTeamList());
        return;
    }
    auto teams = std::make_shared<Kesv::TeamList>();
    auto* proxy = new KesvResourceListFetchProxy(teams.get(), this);
    teamFetches_.insert(proxy, teams);
    proxy->send(this, SLOT(refreshTeamComboBox(KesvApiError*, KesvApiProxy*)));
    if (!proxy->reply()) {
        // No call went out (no service address): nothing will answer.
        teamFetches_.remove(proxy);
        delete proxy;
    }
}

void ThumbnailLoader::refreshTeamComboBox(KesvApiError* error, KesvApiProxy* proxy)
{
    const std::shared_ptr<Kesv::TeamList> teams = teamFetches_.take(proxy);
    proxy->deleteLater();
    // A failed fetch leaves the selector as it was.
    if (error || !teams)
        return;
    // Every fetch replaces the shared teams, an empty one included, so that the next fill asks again.
    sharedTeamList() = *teams;
    fillTeamComboBox(*teams);
}

void ThumbnailLoader::fillTeamComboBox(const Kesv::TeamList& teams)
{
    QComboBox* combo = callbacks_->teamComboBox();
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->setEnabled(false);
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    int candidate = -1;
    for (const Kesv::Team& team : teams.items()) {
        QIcon icon;
        if (team.isStorageQuotaExceeded()) {
            icon = QIcon(QStringLiteral(":/images/artworklist_storage_exceeded.png"));
        } else if (!team.thumbnail().isNull()) {
            // Only a picture already on disk: the selector never downloads one.
            const QString cached = cachedCloudFile(team.thumbnail().uuid());
            if (!cached.isEmpty()) {
                QPixmap pixmap;
                makeThumbnailPixmap(pixmap, cached, QString());
                icon = QIcon(pixmap);
            }
        }
        combo->addItem(icon, team.name(), QVariant::fromValue<qint64>(team.id()));
        const int index = combo->count() - 1;
        const bool eligible = team.hasPermission(callbacks_->requiredTeamPermission());
        if (model) {
            QStandardItem* item = model->item(index);
            item->setData(team.url(), teamUrlRole);
            item->setData(team.description(), teamDescriptionRole);
            item->setData(team.requesterPermissionSuspended(), teamSuspendedRole);
            item->setData(team.isStorageQuotaWarning(), teamStorageWarningRole);
            item->setData(team.isStorageQuotaExceeded(), teamStorageExceededRole);
            item->setData(team.requesterPermission(), teamPermissionRole);
            if (team.requesterPermissionSuspended()) {
                QFont font = item->font();
                font.setStrikeOut(true);
                item->setFont(font);
            }
            if (!eligible)
                item->setEnabled(false);
        }
        if (eligible && candidate < 0)
            candidate = index;
    }
    if (callbacks_->hasNoTeamEntry()) {
        combo->insertItem(0, callbacks_->noTeamText(), QVariant::fromValue<qint64>(noTeamId));
        candidate = 0;
    }
    qint64 wanted = callbacks_->preferredTeamId();
    if (wanted < 1)
        wanted = callbacks_->fallbackTeamId();
    if (wanted < 1) {
        combo->setCurrentIndex(candidate);
    } else {
        const int found = combo->findData(QVariant::fromValue<qint64>(wanted));
        // A wanted team the user is not in leaves the selector off, and nothing to refresh.
        if (found < 0)
            return;
        combo->setCurrentIndex(found);
    }
    emit teamComboBoxRefreshed();
}

void ThumbnailLoader::enableTeamCombo()
{
    if (QComboBox* combo = callbacks_->teamComboBox())
        combo->setEnabled(true);
}

void ThumbnailLoader::loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail)
{
    if (!item || thumbnail.isNull() || thumbnail.uuid().isNull())
        return;
    const QUuid uuid = thumbnail.uuid();
    // A running download writes its file where the cache is looked up: its items wait for its end
    // rather than read a file still being written.
    if (auto waiting = waiting_.find(uuid); waiting != waiting_.end()) {
        waiting->append(item);
        return;
    }
    if (const QString cached = cachedCloudFile(uuid); !cached.isEmpty()) {
        callbacks_->setItemThumbnail(item, cached);
        return;
    }
    const QString folder = cloudFileCacheFolder(uuid);
    if (folder.isEmpty())
        return;
    waiting_.insert(uuid, {item});
    auto file = std::make_shared<Kesv::FileBase>(thumbnail);
    auto* proxy = new KesvFileDownloadProxy(file.get(), folder, this);
    downloads_.insert(proxy, file);
    proxy->send(this, SLOT(setThumbnailToStandardItem(KesvApiError*, KesvApiProxy*)));
    if (!proxy->reply()) {
        // Nothing went out (an address refused, a folder not made): the entry stays, so nothing retries
        // the same file until the list is aborted.
        downloads_.remove(proxy);
        delete proxy;
    }
}

void ThumbnailLoader::setThumbnailToStandardItem(KesvApiError* error, KesvApiProxy* proxy)
{
    const std::shared_ptr<Kesv::FileBase> file = downloads_.take(proxy);
    proxy->deleteLater();
    // A failed download shows nothing and keeps its entry: later asks for the file join it.
    if (error || !file)
        return;
    const auto waiting = waiting_.find(file->uuid());
    if (waiting == waiting_.end())
        return;
    const QList<QStandardItem*> items = *waiting;
    waiting_.erase(waiting);
    const QString path = file->localFilePath();
    for (QStandardItem* item : items) {
        callbacks_->setItemThumbnail(item, path);
        emit thumbnailDelayLoaded(item);
    }
}

void ThumbnailLoader::abortAll()
{
    const auto downloads = std::exchange(downloads_, {});
    const auto fetches = std::exchange(teamFetches_, {});
    for (auto it = downloads.cbegin(); it != downloads.cend(); ++it)
        abortCall(it.key(), it.value());
    for (auto it = fetches.cbegin(); it != fetches.cend(); ++it)
        abortCall(it.key(), it.value());
    waiting_.clear();
}

void ThumbnailLoader::abortCall(KesvApiProxy* proxy, std::shared_ptr<void> target)
{
    proxy->disconnect(this);
    // What the call writes into lives as long as the call.
    connect(proxy, &QObject::destroyed, [kept = std::move(target)] {});
    proxy->abort();
    proxy->deleteLater();
}
