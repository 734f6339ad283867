/*
 * Connects a cloud dialog or embedded widget to the loaders that fill its thumbnails and team
 * selector. The owner's constructor makes the thumbnail loader, while the team loader waits for
 * its first use; each fill copies the owner's current answers into it. The destructors release
 * both loaders before the base classes go.
 */
#include "ui/cloud/dialog_with_thumbnail.h"

#include <QAbstractButton>
#include <QComboBox>

#include <utility>

#include "ui/cloud/team_combo_loader.h"
#include "ui/kesvmodel/kesv_user.h"

qint64 ThumbnailOwnerCallbacks::fallbackTeamId() const
{
    return Kesv::authUser().primaryTeamId();
}

void ThumbnailOwnerCallbacks::createLoaders(QObject* owner)
{
    owner_ = owner;
    thumbnailLoader = new ThumbnailLoader(this, owner);
}

// Not made in createLoaders, because that runs in a base constructor, where a derived class's
// teamComboBox override is not yet in effect. A missing selector is not remembered, so a later
// call asks again.
TeamComboLoader* ThumbnailOwnerCallbacks::teamLoader()
{
    if (!teamLoader_ && owner_) {
        if (QComboBox* combo = teamComboBox())
            teamLoader_ = new TeamComboLoader(combo, owner_);
    }
    return teamLoader_;
}

void ThumbnailOwnerCallbacks::loadTeamToComboBox(bool enableAfterLoaded, bool reload)
{
    TeamComboLoader* loader = teamLoader();
    if (!loader)
        return;
    // The answers may change between fills (a form's purpose decides the role it asks for).
    loader->requiredTeamPermission = requiredTeamPermission();
    loader->preferredTeamId = preferredTeamId();
    loader->fallbackTeamId = fallbackTeamId();
    loader->hasNoTeamEntry = hasNoTeamEntry();
    loader->noTeamText = noTeamText();
    loader->loadTeamToComboBox(enableAfterLoaded, reload);
}

void ThumbnailOwnerCallbacks::reloadTeamToComboBox()
{
    loadTeamToComboBox(true, true);
}

void ThumbnailOwnerCallbacks::loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail)
{
    thumbnailLoader->loadThumbnailToStandardItem(item, thumbnail);
}

void ThumbnailOwnerCallbacks::enableTeamCombo()
{
    if (QComboBox* combo = teamComboBox())
        combo->setEnabled(true);
}

void ThumbnailOwnerCallbacks::connectReloadOnFirstShow()
{
    if (!firstShow_)
        return;
    // Cleared before the button is looked up, so a missing button is not looked for again. A
    // second connection would reload the teams twice for one click.
    firstShow_ = false;
    if (QAbstractButton* button = teamReloadButton())
        QObject::connect(button, &QAbstractButton::clicked, owner_, [this] { reloadTeamToComboBox(); });
}

void ThumbnailOwnerCallbacks::abortLoaders()
{
    if (thumbnailLoader)
        thumbnailLoader->abortAll();
    if (teamLoader_)
        teamLoader_->abortAll();
}

void ThumbnailOwnerCallbacks::releaseLoaders()
{
    abortLoaders();
    // The members are emptied first, so a later abort or release finds nothing to act on.
    // deleteLater lets a loader return from its own running code before it is deleted.
    if (ThumbnailLoader* loader = std::exchange(thumbnailLoader, nullptr))
        loader->deleteLater();
    if (TeamComboLoader* loader = std::exchange(teamLoader_, nullptr))
        loader->deleteLater();
    // Without an owner, teamLoader can make no new loader.
    owner_ = nullptr;
}

DialogWithThumbnail::DialogWithThumbnail(QWidget* parent) : DialogNetworkAccessBase(parent)
{
    createLoaders(this);
}

DialogWithThumbnail::~DialogWithThumbnail()
{
    // The loaders must stop here: as children they can last until the QObject base is destroyed,
    // when the callbacks part they were given is already gone.
    releaseLoaders();
}

void DialogWithThumbnail::abortAll()
{
    abortLoaders();
}

void DialogWithThumbnail::showEvent(QShowEvent* event)
{
    DialogNetworkAccessBase::showEvent(event);
    connectReloadOnFirstShow();
}

WidgetWithThumbnail::WidgetWithThumbnail(QWidget* parent) : WidgetNetworkAccessBase(parent)
{
    createLoaders(this);
}

WidgetWithThumbnail::~WidgetWithThumbnail()
{
    releaseLoaders();
}

void WidgetWithThumbnail::abortAll()
{
    abortLoaders();
}

void WidgetWithThumbnail::ownerShown()
{
    connectReloadOnFirstShow();
    updateLayout();
}
