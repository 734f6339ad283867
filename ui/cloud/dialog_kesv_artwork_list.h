#pragma once

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/artwork_list_model.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvwidgets/page_buttons.h"

class KesvApiError;
class KesvApiProxy;
class QButtonGroup;
class QMenu;
class QPushButton;
class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace tolv {
class MsecTimer;
}

// The modal browser of the signed-in user's cloud artworks: one page of 25 at a time, filtered by kind,
// owner team, title and unread annotations, in the chosen order, as a table or as tiles; the chosen
// artwork goes back to the caller. Its posting modes hand a finished artwork to the posting site or send
// a comic to a publisher's editors from a bar of their own. Its owner filter is the thumbnail base's team
// selector; the dialog closes on the base's next tick.
class DialogKesvArtworkList : public DialogWithThumbnail {
    Q_OBJECT

public:
    // What the dialog is opened for. 2 is not used.
    enum ArtworkListMode { Browse = 0, PublishPost = 1, SelectToApply = 3, SendToPublisher = 4 };
    // The model's columns; the tile is shown by the icon view only. The badge columns are the delegate's.
    enum Column {
        columnId,
        columnType,
        columnLocked,
        columnUnread,
        columnTitle,
        columnTeam,
        columnUpdatedAt,
        columnTile,
        columnCount
    };
    // The kinds of artwork the list shows.
    static constexpr int illustrationType = ArtworkListModel::illustrationType;
    static constexpr int comicType = ArtworkListModel::comicType;
    static constexpr int draftComicType = ArtworkListModel::draftComicType;
    // The data a tile carries for its badges, beside the row's index.
    enum TileRole { tileTypeRole = Qt::UserRole + 1, tileUnreadRole, tileLockedRole, tileStorageRole };

    explicit DialogKesvArtworkList(QWidget* parent = nullptr);
    ~DialogKesvArtworkList() override;

    // Lists only that kind, its choice fixed; a kind without an entry changes nothing.
    void setTypeFilterFixed(int artworkType);
    // Lists only that team's artworks, its choice fixed.
    void setOwnerFilterFixed(qint64 ownerId);
    // Shows the button that opens an illustration in the reference window.
    bool allowOpenAsReference = false;
    ArtworkListMode mode = Browse;

    // A new record of the chosen artwork's kind, not yet loaded, or null without a choice.
    std::unique_ptr<Kesv::ResourceBase> selectedArtwork() const;
    const Kesv::Artwork& currentArtwork() const { return list_.current(); }
    // The version chosen in the list, -1 for the artwork's own.
    int selectedVersion() const { return selectedVersion_; }
    // The user chose to open the illustration in the reference window.
    bool openAsReferenceChosen() const { return openAsReferenceChosen_; }

    // How long the list waits before asking again for artworks whose thumbnail the service is still
    // making, and how often it asks at most.
    static constexpr int thumbnailPollMs = 1000;
    static constexpr int thumbnailPollTries = 30;

    // Draws the tile of a row: the picture in the file (the placeholder until its thumbnail arrives)
    // under the row of its badges; a file that does not read leaves the tile as it was.
    void setTileIcon(QStandardItem* tile, const QString& thumbnailFile);

    // The thumbnail loader's answer: a row's thumbnail redraws its tile too.
    void setItemThumbnail(QStandardItem* item, const QString& localFile) override;

    // The owner filter's answers: the user's teams, "(All Groups)" first and chosen unless a team is.
    using DialogWithThumbnail::teamLoader;
    QComboBox* teamComboBox() const override { return comboBox_ownerFilter; }
    bool hasNoTeamEntry() const override { return true; }
    QString noTeamText() const override;
    qint64 preferredTeamId() const override { return list_.ownerFilterId(); }
    qint64 fallbackTeamId() const override { return -1; }
    QToolButton* toolButton_reload = nullptr;
    QLabel* label_value_totalItems = nullptr;
    QLabel* label_currentPage = nullptr;
    QToolButton* toolButton_firstPage = nullptr;
    QToolButton* toolButton_previousPage = nullptr;
    QToolButton* toolButton_nextPage = nullptr;
    QToolButton* toolButton_lastPage = nullptr;
    QToolButton* toolButton_viewDetails = nullptr;
    QToolButton* toolButton_viewIcons = nullptr;
    QToolButton* toolButton_lock = nullptr;
    QToolButton* toolButton_clone = nullptr;
    QToolButton* toolButton_transferOwner = nullptr;
    QToolButton* toolButton_shareWith = nullptr;
    QToolButton* toolButton_openAsReference = nullptr;
    QToolButton* toolButton_detail = nullptr;
    QToolButton* toolButton_versions = nullptr;
    QToolButton* toolButton_publish = nullptr;
    QToolButton* toolButton_remove = nullptr;
    QPushButton* pushButton_preview = nullptr;
    QLabel* label_PublishNotice = nullptr;
    QComboBox* comboBox_typeFilter = nullptr;
    QToolButton* button_hasUnreadFilter = nullptr;
    QLineEdit* lineEdit_titleFilter = nullptr;
    QComboBox* comboBox_ownerFilter = nullptr;
    QComboBox* comboBox_ordering = nullptr;
    QToolButton* button_sendToPublisherBanner = nullptr;
    QListView* listView = nullptr;
    QTableView* tableView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QWidget* widget_publish = nullptr;
    QToolButton* button_sendToPublisher = nullptr;
    QToolButton* button_publishForWin = nullptr;
    QToolButton* button_cancel = nullptr;
    QToolButton* button_publishForMac = nullptr;

public slots:
    void accept() override;
    void reload();
    void loadFirstPage();
    void openAsReference();
    void publishArtwork();
    // Copies the selected illustration or comic the user owns into a new artwork, then shows the page
    // again.
    void cloneArtwork();
    void sendToPublisher();
    void sendToPublisherBanner();
    // The actions on the selected artwork; each works on a record of its own and shows the page again
    // afterwards. Lock and unlock, and the move to the user's own team, show it again whatever the
    // outcome; the others only after a change.
    void lockArtwork();
    void transferOwner();
    void toPrimaryTeam();
    // Moves the artwork the user keeps in their own team into a new team shared with a friend picked
    // from their friends, and waits for the service to have made that team. The list stays usable
    // meanwhile.
    void shareWith();
    void shareWithFinished(KesvApiError* error, const Kesv::ArtworkBase& artwork);
    // Opens the service's page about friends.
    void onWhatsFriendClicked();
    void removeArtwork();
    void showDetail();
    void showVersions();
    // A comic or draft opens in the book view, which stays after this dialog closes without a choice.
    void previewArtwork();
    // Runs contextMenu() at the point of the view that asked.
    void showContextMenuForItem(const QPoint& pos);

public:
    // The actions offered for the selected artwork, in the order shown; null without a selection.
    std::unique_ptr<QMenu> contextMenu();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void loadArtworkList();
    void selectArtwork();
    void onTitleFilterEditingFinished();
    void onViewTypeChanged();
    void showArtworks();
    // Everything else stays off until a reply arrives; Reload is the way out.
    void onArtworkListFailed(const KesvApiError& error);
    void enableOwnerFilter();
    void pollThumbnails();
    // The end of a round's fetch for the row's artwork, into its own record.
    void onThumbnailPolled(int row, const Kesv::Artwork& record, bool answered);

private:
    // The form from top to bottom: the row of paging, view and action buttons, the filters with the notices
    // and the send-to-publisher banner, the icon and detail views of one model, then the buttons and the
    // publish bar; connectControls joins them to their commands.
    QHBoxLayout* buildToolRow();
    QHBoxLayout* buildFilterRow();
    void buildViews();
    void connectControls();
    void buildPublishBar();
    void buildSendToPublisherBanner();
    void setUpPublishMode();
    void setUpSendMode();
    PageButtons pageButtons() const;
    // The query of the page the list state asks for, with the filters' values.
    std::unique_ptr<Kesv::ArtworkList> newArtworkQuery() const;
    // A page button: the page it leads to is asked for.
    void onPageStep(PageStep step);
    void fillRows();
    void updatePublishButtons();
    // A tool button of the list's rows of buttons: its picture, and the tip as text where the picture is
    // missing.
    static QToolButton* artworkListButton(QWidget* parent, const char* name, const char* icon, const QString& tip);
    void buildActionButtons();
    // Enables the action buttons by the selected artwork's kind, the user's role on it and its team.
    void updateActionButtons();
    // The entry of the owner filter that stands for the user's own team, or -1.
    int primaryTeamEntry() const;
    // Stops asking for the shown page's late thumbnails, whose rows are about to go.
    void stopThumbnailPoll();

    QStandardItemModel* model_;
    QItemSelectionModel* selectionModel_;
    QButtonGroup* viewGroup_;
    bool firstShow_ = true;
    bool typeFilterEnabled_ = true;
    bool ownerFilterEnabled_ = true;
    // The list state behind the widgets: the query, the pages and their fetch, whose calls live below the
    // dialog, the shown artworks and the chosen one.
    ArtworkListModel list_{this};
    // Each row's title cell to its tile, which a late thumbnail redraws.
    QMap<QStandardItem*, QStandardItem*> tileItems_;
    // The rows of the shown page whose artwork the service is still making a thumbnail for, with the
    // fetch asking for each; the timer starts the next round.
    QList<int> pollRows_;
    QHash<int, QPointer<KesvApiProxy>> pollFetches_;
    int pollRound_ = 0;
    tolv::MsecTimer* thumbnailPoll_ = nullptr;
    int selectedVersion_ = -1;
    bool openAsReferenceChosen_ = false;
};
