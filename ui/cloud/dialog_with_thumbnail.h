#pragma once

#include <QString>

#include "ui/cloud/thumbnail_loader.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class QAbstractButton;
class QComboBox;
class QObject;
class QStandardItem;
class TeamComboLoader;

namespace Kesv {
class FileBase;
}

// What a cloud list's owner answers about its thumbnails and its team selector, and the two loaders
// that act on the answers. An owner without a selector keeps every answer as it is here.
class ThumbnailOwnerCallbacks : public DefaultThumbnailLoaderCallBacks {
public:
    // The role a team must grant the user for its entry to stay enabled (none: every team).
    virtual int requiredTeamPermission() const { return int(Kesv::PermissionRole::none); }
    virtual QString noTeamText() const { return QString(); }
    // The team to select after filling; below 1 none.
    virtual qint64 preferredTeamId() const { return -1; }
    // The selector to fill; null when the owner has none.
    virtual QComboBox* teamComboBox() const { return nullptr; }
    // The button whose click fetches the teams again; null when the owner has none.
    virtual QAbstractButton* teamReloadButton() const { return nullptr; }
    virtual bool hasNoTeamEntry() const { return false; }
    // The team to select when no preferred one is given: the signed-in account's own team.
    virtual qint64 fallbackTeamId() const;

    ThumbnailLoader* thumbnailLoader = nullptr;

protected:
    ThumbnailOwnerCallbacks() = default;
    ~ThumbnailOwnerCallbacks() = default;

    // Makes the thumbnail loader, a child of the owner.
    void createLoaders(QObject* owner);
    // The selector's loader, made on first use with the owner's selector; null when it has none.
    TeamComboLoader* teamLoader();
    // Fills the selector with the answers as they are now; with enableAfterLoaded it is enabled when
    // filled, with reload the teams are fetched again whatever the shared list holds.
    void loadTeamToComboBox(bool enableAfterLoaded = false, bool reload = false);
    // Fetches the teams again and enables the selector when filled.
    void reloadTeamToComboBox();
    void loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail);
    void enableTeamCombo();
    // On the owner's first show only: connects the reload button, if any, to a reload of the teams.
    // Later shows, and a button made after the first one, connect nothing.
    void connectReloadOnFirstShow();
    // Stops the loaders' downloads and team fetch; the owner's own calls are not touched.
    void abortLoaders();
    // The loaders go once control is back in the event loop, at the latest with the owner.
    void releaseLoaders();

private:
    QObject* owner_ = nullptr;
    TeamComboLoader* teamLoader_ = nullptr;
    bool firstShow_ = true;
};

// The base of the cloud dialogs that show cloud thumbnails or a team selector: a network dialog that owns
// the loaders. A deferred reject stops only the loaders' requests; the dialog's own registered calls run
// on until it is destroyed.
class DialogWithThumbnail : public DialogNetworkAccessBase, public ThumbnailOwnerCallbacks {
    Q_OBJECT

public:
    explicit DialogWithThumbnail(QWidget* parent = nullptr);
    ~DialogWithThumbnail() override;

    void abortAll() override;

protected:
    // A derived dialog's own show handling runs this first.
    void showEvent(QShowEvent* event) override;
};

// The counterpart for widgets embedded in a dialog: its owner calls ownerShown from its own show.
class WidgetWithThumbnail : public WidgetNetworkAccessBase, public ThumbnailOwnerCallbacks {
    Q_OBJECT

public:
    explicit WidgetWithThumbnail(QWidget* parent = nullptr);
    ~WidgetWithThumbnail() override;

    void abortAll() override;
    // Connects the reload button on the first call, and lays the widget out on every call.
    virtual void ownerShown();
};
