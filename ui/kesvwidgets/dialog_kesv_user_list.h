#pragma once

#include <memory>

#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class KesvApiError;
class QComboBox;
class QDialogButtonBox;
class QItemSelectionModel;
class QLabel;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QToolButton;

// A modal picker of service users, a page of 25 at a time with round avatars, a sort choice and the
// paging buttons; which users a page holds is the subclass's request. Only the latest page asked for is
// ever shown: a new request drops the one still out and every avatar download of the page before, so
// neither a late page nor a late avatar lands in the list that replaced it.
class DialogKesvUserList : public DialogNetworkAccessBase {
    Q_OBJECT

public:
    static constexpr int avatarSize = 32;
    static constexpr int itemsPerPage = 25;
    // The row's index in the shown page of users.
    static constexpr int userIndexRole = Qt::UserRole + 1;

    explicit DialogKesvUserList(QWidget* parent = nullptr);
    ~DialogKesvUserList() override;

    // Empty and hidden; a caller fills and shows it.
    QWidget* headerWidget() const { return widget_header; }
    QComboBox* orderingComboBox() const { return comboBox_ordering; }
    // The user chosen last, read after exec() gave 1; an empty user before any choice.
    const Kesv::User& selectedUser() const { return selectedUser_; }
    // The page to ask for next and, after an answer, the page shown.
    int page() const { return list_.page(); }
    // The service's count from the last answer; -1 before the first.
    int totalItems() const { return list_.hasShownPage() ? list_.totalItems() : -1; }
    // The users of the page shown.
    const Kesv::UserList& users() const;

    QWidget* widget_header = nullptr;
    QToolButton* button_reload = nullptr;
    QComboBox* comboBox_ordering = nullptr;
    QListView* listView = nullptr;
    QLabel* label_total = nullptr;
    QLabel* label_totalItems = nullptr;
    QToolButton* button_firstPage = nullptr;
    QToolButton* button_previousPage = nullptr;
    QLabel* label_curPage = nullptr;
    QToolButton* button_nextPage = nullptr;
    QToolButton* button_lastPage = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

signals:
    // At the start of every page's answer: the list that came, or null when the answer failed.
    void userListFetched(Kesv::UserList* users);

public slots:
    void reload();
    void onButtonFirstPageClicked();
    void onButtonPreviousPageClicked();
    void onButtonNextPageClicked();
    void onButtonLastPageClicked();
    void selectUser();

protected:
    // Which users a page holds: the subclass's own parameters on the query of each page.
    virtual void addQueryParameters(Kesv::UserList& query) const = 0;
    // Asks for the first page; a subclass calls it once it is built.
    void fetchFirstPage();

private:
    // The query of the next page, once the avatar downloads of the page shown are dropped.
    std::unique_ptr<Kesv::UserList> newUserListRequest();
    // A move that sent nothing leaves the page shown usable.
    void afterMove(bool sent);
    void showUsers();
    // A failure keeps the earlier page's rows.
    void onUserListFailed(const KesvApiError& error);
    void setupForm();
    void downloadAvatar(QStandardItem* item, const Kesv::FileBase& thumbnail);

    QStandardItemModel* model_;
    QItemSelectionModel* selection_;
    // The pages; a good answer's list becomes the shown one.
    KesvPagedListModel<Kesv::UserList, KesvEndpoint::FriendListFetch> list_{this, itemsPerPage, this};
    Kesv::User selectedUser_;
};

// The signed-in user's friends, in one of four orders: by name or by the date they became friends, each
// either way; the newest friends first to begin with. The first page is asked for at once.
class DialogKesvFriendList : public DialogKesvUserList {
    Q_OBJECT

public:
    explicit DialogKesvFriendList(QWidget* parent = nullptr);

protected:
    void addQueryParameters(Kesv::UserList& query) const override;
};
