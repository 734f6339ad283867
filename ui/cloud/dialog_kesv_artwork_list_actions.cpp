// The actions of the artwork list on its selected artwork: lock, move, share with a friend, remove,
// details, versions, the book preview and the context menu that offers them.
#include "ui/cloud/dialog_kesv_artwork_list.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/dialog_artwork_share.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/common/clickable_label.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/dialog_kesv_user_list.h"

namespace {

const QString lockIcon = QStringLiteral(":/images/artworklist_artwork_lock.png");
const QString unlockIcon = QStringLiteral(":/images/artworklist_artwork_unlock.png");
// The account catalog's wait text while the full record of the artwork to move is read.
enum class ActionsAccountText { fetchingSource = 8326 };
const QString friendsHelpPage = QStringLiteral("help/friends/?ref=kestrovapaintpro");

bool inPrimaryTeam(const Kesv::Artwork& artwork)
{
    return ArtworkListModel::inPrimaryTeam(artwork, Kesv::authUser().primaryTeamId());
}

} // namespace

void DialogKesvArtworkList::buildActionButtons()
{
    toolButton_lock = artworkListButton(this, "toolButton_lock", ":/images/artworklist_artwork_lock.png",
                                        artworkListText(ArtworkListText::lock));
    toolButton_transferOwner =
        artworkListButton(this, "toolButton_transferOwner", ":/images/artworklist_artwork_transfer_owner.png",
                          artworkListText(ArtworkListText::moveToAnotherTeam));
    toolButton_shareWith =
        artworkListButton(this, "toolButton_shareWith", ":/images/artworklist_artwork_share_with.png",
                          artworkListText(ArtworkListText::collaborate));
    toolButton_detail = artworkListButton(this, "toolButton_detail", ":/images/artworklist_artwork_detail.png",
                                          artworkListMessage(ArtworkListMessageText::showDetails));
    toolButton_versions = artworkListButton(this, "toolButton_versions", ":/images/artworklist_versions.png",
                                            artworkListMessage(ArtworkListMessageText::openVersions));
    toolButton_remove = artworkListButton(this, "toolButton_remove", ":/images/artworklist_artwork_remove.png",
                                          artworkListText(ArtworkListText::remove));
    pushButton_preview = new QPushButton(artworkListText(ArtworkListText::openPreview), this);
    pushButton_preview->setObjectName(QStringLiteral("pushButton_preview"));
    pushButton_preview->setAutoDefault(false);
    connect(toolButton_lock, &QToolButton::clicked, this, &DialogKesvArtworkList::lockArtwork);
    connect(toolButton_transferOwner, &QToolButton::clicked, this, &DialogKesvArtworkList::transferOwner);
    connect(toolButton_shareWith, &QToolButton::clicked, this, &DialogKesvArtworkList::shareWith);
    connect(toolButton_detail, &QToolButton::clicked, this, &DialogKesvArtworkList::showDetail);
    connect(toolButton_versions, &QToolButton::clicked, this, &DialogKesvArtworkList::showVersions);
    connect(toolButton_remove, &QToolButton::clicked, this, &DialogKesvArtworkList::removeArtwork);
    connect(pushButton_preview, &QPushButton::clicked, this, &DialogKesvArtworkList::previewArtwork);
}

void DialogKesvArtworkList::updateActionButtons()
{
    const ArtworkListActions actions = list_.actions(Kesv::authUser().primaryTeamId());
    toolButton_lock->setEnabled(actions.lock);
    toolButton_lock->setIcon(QIcon(actions.locked ? unlockIcon : lockIcon));
    toolButton_lock->setToolTip(artworkListText(actions.locked ? ArtworkListText::unlock : ArtworkListText::lock));
    toolButton_transferOwner->setEnabled(actions.transferOwner);
    toolButton_shareWith->setEnabled(actions.shareWith);
    toolButton_detail->setEnabled(actions.detail);
    toolButton_versions->setEnabled(actions.versions);
    toolButton_remove->setEnabled(actions.remove);
    pushButton_preview->setEnabled(actions.preview);
}

int DialogKesvArtworkList::primaryTeamEntry() const
{
    const qint64 primary = Kesv::authUser().primaryTeamId();
    return primary > 0 ? comboBox_ownerFilter->findData(primary) : -1;
}

void DialogKesvArtworkList::lockArtwork()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull() || !current.checkPermission(Kesv::PermissionRole::moderator))
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    std::unique_ptr<KesvApiProxy> proxy;
    if (current.status() == Kesv::Artwork::lockedStatus)
        proxy = std::make_unique<KesvResourceUnlockProxy>(artwork.get());
    else
        proxy = std::make_unique<KesvResourceLockProxy>(artwork.get());
    proxy->runProxyWithDialog(artworkListMessage(ArtworkListMessageText::processing));
    loadArtworkList();
}

void DialogKesvArtworkList::transferOwner()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull() || !current.checkPermission(Kesv::PermissionRole::owner))
        return;
    const AppContext& context = AppContext::instance();
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    // The title and description the picker shows come from the full record; a failed read shows
    // the list's own and the move still goes on.
    KesvResourceFetchProxy(artwork.get())
        .runProxyWithDialog(context.accountText(int(ActionsAccountText::fetchingSource)));
    DialogFileSaveCloud picker;
    picker.setTitle(artwork->title().isEmpty() ? current.title() : artwork->title());
    picker.setDescription(artwork->description());
    picker.setWindowTitle(artworkListMessage(ArtworkListMessageText::moveArtworksTitle));
    picker.setPurpose(2);
    if (runCloudDialog(picker) != QDialog::Accepted || picker.teamId() == current.ownerId())
        return;
    KesvArtworkTransferOwnerProxy(picker.teamId(), artwork.get())
        .runProxyWithDialog(artworkListMessage(ArtworkListMessageText::movingArtwork));
    loadArtworkList();
}

void DialogKesvArtworkList::toPrimaryTeam()
{
    const Kesv::Artwork& current = list_.current();
    const qint64 primary = Kesv::authUser().primaryTeamId();
    // The role is asked again as the move starts: the menu may have been built on an older page.
    if (current.isNull() || primary <= 0 || !current.checkPermission(Kesv::PermissionRole::owner))
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    KesvArtworkTransferOwnerProxy(primary, artwork.get())
        .runProxyWithDialog(artworkListMessage(ArtworkListMessageText::movingArtwork));
    loadArtworkList();
}

void DialogKesvArtworkList::shareWith()
{
    const Kesv::Artwork& current = list_.current();
    if (!inPrimaryTeam(current))
        return;
    DialogKesvFriendList friends;
    QWidget* header = friends.headerWidget();
    header->show();
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(new QLabel(artworkListMessage(ArtworkListMessageText::chooseFriend), header));
    auto* whatAreFriends = new ClickableLabel(header);
    whatAreFriends->setText(artworkListMessage(ArtworkListMessageText::whatAreFriends));
    whatAreFriends->setCursor(Qt::PointingHandCursor);
    headerLayout->addWidget(whatAreFriends);
    connect(whatAreFriends, &ClickableLabel::clicked, this, &DialogKesvArtworkList::onWhatsFriendClicked);
    if (runCloudDialog(friends) != QDialog::Accepted || friends.selectedUser().id() <= 0)
        return;
    // The record lives as long as its call.
    const std::shared_ptr<Kesv::ArtworkBase> artwork = current.create();
    kesvCall<KesvEndpoint::ArtworkShare>(this, {friends.selectedUser().id(), artwork.get()},
                                         [this, artwork](KesvResultOf<KesvEndpoint::ArtworkShare> result) {
                                             shareWithFinished(result.error(), *artwork);
                                         },
                                         {.registry = this, .key = {}});
}

void DialogKesvArtworkList::shareWithFinished(KesvApiError* error, const Kesv::ArtworkBase& artwork)
{
    if (error) {
        error->showApiError(false);
        return;
    }
    // The artwork's owner is now the team the service is making for the two of them; an answer that
    // names no owner, or still the user's own team it was shared from, leaves no team to wait for.
    Kesv::Team team;
    team.setId(artwork.ownerId());
    const bool teamNamed = team.id() > 0 && team.id() != Kesv::authUser().primaryTeamId();
    DialogArtworkShare wait(&team);
    if (!teamNamed || runCloudDialog(wait) != QDialog::Accepted) {
        // The artwork has moved all the same: the user is told where it went, and the page shows it there.
        QMessageBox failed(QMessageBox::Warning, QString(), artworkListMessage(ArtworkListMessageText::teamFailed),
                           QMessageBox::Ok);
        if (teamNamed)
            failed.setInformativeText(artworkListMessage(ArtworkListMessageText::teamMovedTo).arg(team.id()));
        failed.setDefaultButton(QMessageBox::Ok);
        loadArtworkList();
        runCloudBox(failed);
        return;
    }
    QMessageBox ask(QMessageBox::Information, QString(), artworkListMessage(ArtworkListMessageText::openTeamPage),
                    QMessageBox::Yes | QMessageBox::No);
    ask.setDefaultButton(QMessageBox::Yes);
    loadArtworkList();
    if (runCloudBox(ask) == QMessageBox::Yes)
        openExternalUrl(team.url());
}

void DialogKesvArtworkList::onWhatsFriendClicked()
{
    openExternalUrl(QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl"))).resolved(QUrl(friendsHelpPage)));
}

void DialogKesvArtworkList::removeArtwork()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull() || !current.hasPermission(Kesv::PermissionRole::owner))
        return;
    QMessageBox ask(QMessageBox::Information, QString(), artworkListText(ArtworkListText::removeQuestion),
                    QMessageBox::Ok | QMessageBox::Cancel);
    ask.setInformativeText(artworkListText(ArtworkListText::cannotBeUndone));
    ask.setDefaultButton(QMessageBox::Cancel);
    if (runCloudBox(ask) != QMessageBox::Ok)
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    if (KesvResourceDeleteProxy(artwork.get()).runProxyWithDialog(artworkListText(ArtworkListText::deleting)) == 1)
        loadArtworkList();
}

void DialogKesvArtworkList::showDetail()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull())
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    const TCloudArtworkDialogs& dialogs = cloudArtworkDialogs();
    if (auto* book = dynamic_cast<Kesv::BookBase*>(artwork.get())) {
        DialogProjectConfig form(book, nullptr);
        if (runCloudDialog(form) != QDialog::Accepted)
            return;
        const QString updating = artworkListText(ArtworkListText::updating);
        int sent = 0;
        // A moderator changes the whole record, a writer only its description, a reader nothing.
        if (current.hasPermission(Kesv::PermissionRole::moderator))
            sent = KesvResourceUpdateProxy(book).runProxyWithDialog(updating);
        else if (current.hasPermission(Kesv::PermissionRole::writer))
            sent = KesvArtworkUpdateDescriptionProxy(book, book->description()).runProxyWithDialog(updating);
        if (sent == 1)
            loadArtworkList();
    } else if (auto* image = dynamic_cast<Kesv::ImageBase*>(artwork.get())) {
        if (!dialogs.imageDetail || !dialogs.imageDetail(this, *image))
            return;
        if (dialogs.artworkChanged)
            dialogs.artworkChanged(*image);
        loadArtworkList();
    }
}

void DialogKesvArtworkList::showVersions()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull() || current.type() != illustrationType)
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    auto* image = dynamic_cast<Kesv::ImageBase*>(artwork.get());
    const TImageVersionListDialog& versions = cloudArtworkDialogs().versionList;
    if (!image || !versions)
        return;
    const TImageVersionChoice choice = versions(this, *image);
    if (!choice.accepted)
        return;
    // The caller opens the chosen version, in a canvas or in the reference window.
    selectedVersion_ = choice.version;
    openAsReferenceChosen_ = choice.asReference;
    QDialog::accept();
}

void DialogKesvArtworkList::previewArtwork()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull() || !ArtworkListModel::isBookType(current.type()))
        return;
    const std::unique_ptr<Kesv::ArtworkBase> artwork = current.create();
    auto* book = dynamic_cast<Kesv::BookBase*>(artwork.get());
    const TBookPreview& preview = cloudArtworkDialogs().bookPreview;
    if (!book || !preview)
        return;
    // The list goes first: the book view is not modal and must not open under a modal dialog.
    reject();
    preview(*book);
}

std::unique_ptr<QMenu> DialogKesvArtworkList::contextMenu()
{
    const Kesv::Artwork& current = list_.current();
    if (current.isNull())
        return nullptr;
    const int type = current.type();
    const bool owner = current.hasPermission(Kesv::PermissionRole::owner);
    auto menu = std::make_unique<QMenu>(QStringLiteral("Context menu"), this);
    const bool locked = current.status() == Kesv::Artwork::lockedStatus;
    menu->addAction(artworkListText(locked ? ArtworkListText::unlock : ArtworkListText::lock), this,
                    &DialogKesvArtworkList::lockArtwork)
        ->setEnabled(current.hasPermission(Kesv::PermissionRole::moderator));
    if (owner && (type == illustrationType || type == comicType))
        menu->addAction(artworkListText(ArtworkListText::duplicate), this, &DialogKesvArtworkList::cloneArtwork);
    if (owner && (type == illustrationType || type == comicType || type == draftComicType))
        menu->addAction(artworkListText(ArtworkListText::moveToAnotherTeam), this,
                        &DialogKesvArtworkList::transferOwner);
    const int primary = primaryTeamEntry();
    if (inPrimaryTeam(current))
        menu->addAction(artworkListText(ArtworkListText::collaborate), this, &DialogKesvArtworkList::shareWith);
    else if (owner && primary >= 0)
        menu->addAction(artworkListText(ArtworkListText::moveToNamedTeam).arg(comboBox_ownerFilter->itemText(primary)),
                        this, &DialogKesvArtworkList::toPrimaryTeam);
    menu->addAction(artworkListText(ArtworkListText::showDetail), this, &DialogKesvArtworkList::showDetail);
    if (type == illustrationType)
        menu->addAction(artworkListText(ArtworkListText::versionList), this, &DialogKesvArtworkList::showVersions);
    menu->addAction(artworkListText(ArtworkListText::remove), this, &DialogKesvArtworkList::removeArtwork)
        ->setEnabled(owner);
    return menu;
}

void DialogKesvArtworkList::showContextMenuForItem(const QPoint& pos)
{
    const std::unique_ptr<QMenu> menu = contextMenu();
    if (!menu)
        return;
    auto* view = qobject_cast<QAbstractItemView*>(sender());
    QWidget* from = view ? view->viewport() : static_cast<QWidget*>(this);
    menu->exec(from->mapToGlobal(pos));
}
