#pragma once

#include <QObject>
#include <QStyledItemDelegate>

#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_team.h"

class KesvApiError;
class QComboBox;
class QToolButton;
class QWidget;

// Fills a form's or list's team selector with the signed-in user's teams: one entry a team (its name, its
// id as the item's data, its picture when cached or the storage mark when its storage is full, struck out
// while the user's rights there are suspended), teams on which the user lacks the required role disabled. The teams of
// the last fetch are shared by every selector of the process, so a selector opened later fills at once; a reload, or an
// empty shared list, fetches them again.
class TeamComboLoader : public QObject {
    Q_OBJECT

public:
    // What an entry tells of its team beside its name, icon and id, for whoever shows or checks it.
    enum TeamRole {
        teamUrlRole = Qt::UserRole + 100,
        teamDescriptionRole,
        teamSuspendedRole,
        teamQuotaWarningRole,
        teamQuotaExceededRole,
        teamPermissionRole,
    };

    TeamComboLoader(QComboBox* comboBox, QObject* parent = nullptr);
    ~TeamComboLoader() override;

    // The teams of the last successful fetch.
    static const QList<Kesv::Team>& sharedTeams();
    // Forgets them (at logout), so that the next fill fetches the teams of whoever signs in next.
    static void clearSharedTeamList();

    // The role a team must grant the user to be chosen (none: any).
    int requiredTeamPermission = int(Kesv::PermissionRole::none);
    // The team to select: the preferred one when above 0, else the fallback when above 0, else the
    // first team the user may choose. A preferred team that is not listed leaves the selector disabled
    // and reports no fill; a fallback that is not listed gives the first team the user may choose.
    qint64 preferredTeamId = -1;
    qint64 fallbackTeamId = -1;
    // A first entry that stands for no team (its data -1), chosen when no team is wanted.
    bool hasNoTeamEntry = false;
    QString noTeamText;

    // Fills the selector from the shared teams at once, or from a fetch when reloading or when there
    // are none; with enableWhenFilled the selector is enabled on each fill.
    void loadTeamToComboBox(bool enableWhenFilled, bool forceReload);
    // Stops a running fetch; the selector stays as it is.
    void abortAll();
    bool isFetching() const { return teams_.busy(); }

public slots:
    // Fetches the teams again and refills the selector.
    void reloadTeamToComboBox();

signals:
    // The selector was filled and its team chosen.
    void teamComboBoxRefreshed();

private:
    // A failed fetch leaves the selector and the shared teams as they were.
    void refreshTeamComboBox();
    void fill(const QList<Kesv::Team>& teams);

    QComboBox* comboBox_;
    // The signed-in user's teams, which come whole.
    KesvPagedListModel<Kesv::TeamList> teams_{this};
    bool enableConnected_ = false;
};

// Draws a team entry of a selector as its picture, its name over its description, and, when the team has
// a web page, a "..." button in the entry's top-right corner that opens the page. The name and
// description are the service's data: they are shown as text, never read as markup.
class teamComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The side of the picture and of the web-page button.
    static constexpr int iconSide = 64;
    static constexpr int buttonSide = 30;

    explicit teamComboBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A press strictly inside the button opens the team's web page (a web address only); every event
    // of an entry of a standard item model is taken.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Whether a point lies strictly inside the button square of an entry's rectangle.
    static bool isOnButton(const QRect& entry, const QPoint& point);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A team selector as the cloud forms make it: off until the teams fill it.
QComboBox* newTeamSelector(QWidget* parent, const char* objectName);
// The button beside a team selector that fetches the teams again.
QToolButton* newTeamReloadButton(QWidget* parent, const char* objectName);
