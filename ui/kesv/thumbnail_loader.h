#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

class KesvApiError;
class KesvApiProxy;
class QAbstractButton;
class QComboBox;
class QPixmap;
class QStandardItem;

namespace Kesv {
class FileBase;
class TeamList;
} // namespace Kesv

// What a list's owner tells its thumbnail loader: which team selector to fill and how, and how a
// thumbnail on disk goes onto one of its items.
class IThumbnailLoaderCallbacks {
public:
    // The role a team must grant the user for its entry to stay enabled; 0 enables every team.
    virtual int requiredTeamPermission() const = 0;
    virtual QString noTeamText() const = 0;
    // The team to select after filling; below 1 for none.
    virtual qint64 preferredTeamId() const = 0;
    // The selector to fill; null for an owner without one.
    virtual QComboBox* teamComboBox() const = 0;
    virtual QAbstractButton* teamReloadButton() const = 0;
    // Whether the selector gets a no-team entry (data -1) at the top.
    virtual bool hasNoTeamEntry() const = 0;
    virtual void setItemThumbnail(QStandardItem* item, const QString& localFile) = 0;
    // The team to select when no preferred one is given; below 1 for none.
    virtual qint64 fallbackTeamId() const = 0;

protected:
    ~IThumbnailLoaderCallbacks() = default;
};

// The answers of an owner without a team selector: its items get the file's picture over white.
class DefaultThumbnailLoaderCallBacks : public IThumbnailLoaderCallbacks {
public:
    int requiredTeamPermission() const override { return 0; }
    QString noTeamText() const override { return QString(); }
    qint64 preferredTeamId() const override { return -1; }
    QComboBox* teamComboBox() const override { return nullptr; }
    QAbstractButton* teamReloadButton() const override { return nullptr; }
    bool hasNoTeamEntry() const override { return false; }
    void setItemThumbnail(QStandardItem* item, const QString& localFile) override;
    // The signed-in user's primary team.
    qint64 fallbackTeamId() const override;

protected:
    ~DefaultThumbnailLoaderCallBacks() = default;
};

// Puts cloud thumbnails on the items of its owner's lists and fills its owner's team selector. A
// thumbnail already in the cloud-file cache is set at once; otherwise it is downloaded into the cache
// once, and items asking for the same file meanwhile wait for that download. The teams are fetched once
// and kept in one list that every loader of the process shares, until a reload or a sign-out.
class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    ThumbnailLoader(IThumbnailLoaderCallbacks* callbacks, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // Forgets the shared teams, so that the next fill fetches those of whoever signs in next.
    static void clearSharedTeamList();

signals:
    // The selector was filled and its entry chosen.
    void teamComboBoxRefreshed();
    // A thumbnail that had to be downloaded is now on the item.
    void thumbnailDelayLoaded(QStandardItem* item);

public slots:
    // Fills the selector from the shared teams, or from the service when asked to or when none are kept;
    // with enableAfterLoaded the selector is enabled on each refresh.
    void loadTeamToComboBox(bool enableAfterLoaded = false, bool reload = false);
    // Shows the file on the item: at once when it is cached, after its one download otherwise; nothing
    // for a file the service did not describe. The item must live until it is served or abortAll ran.
    void loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail);
    void enableTeamCombo();
    // Aborts every download and team fetch; the waiting items never get their pictures.
    void abortAll();

private slots:
    void refreshTeamComboBox(KesvApiError* error, KesvApiProxy* proxy);
    void setThumbnailToStandardItem(KesvApiError* error, KesvApiProxy* proxy);

private:
    void fillTeamComboBox(const Kesv::TeamList& teams);
    void abortCall(KesvApiProxy* proxy, std::shared_ptr<void> target);

    IThumbnailLoaderCallbacks* callbacks_;
    // The items waiting for each file's download.
    QHash<QUuid, QList<QStandardItem*>> waiting_;
    // The running calls with what each one writes into.
    QHash<KesvApiProxy*, std::shared_ptr<Kesv::FileBase>> downloads_;
    QHash<KesvApiProxy*, std::shared_ptr<Kesv::TeamList>> teamFetches_;
};

// The image file drawn over a pixmap of its size filled with the named colour (white when empty;
// "transparent" keeps its transparency); a null pixmap when the file does not read.
void makeThumbnailPixmap(QPixmap& out, const QString& imageFile, const QString& background);
