/*
 * Fills a combo box with the signed-in user's teams and draws the entries. A load either uses the
 * process-wide list at once or starts a fetch, whose `pageShown` signal leads to
 * `refreshTeamComboBox`; that replaces the shared list, and both paths end in `fill`. `fill`
 * leaves the box disabled and emits `teamComboBoxRefreshed`, which is what enables it when the
 * caller asked for that. The delegate reads the data roles that `fill` stores on each entry, so
 * the two have to change together.
 */
#include "ui/cloud/team_combo_loader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolButton>

#include <memory>
#include <utility>

#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/thumbnail_loader.h"
#include "ui/common/textless_cell.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"

namespace {

// The storage mark of a full team, else its picture when it is already on disk (a selector downloads
// none), else nothing.
QIcon teamEntryIcon(const Kesv::Team& team)
{
    // A full team gets the storage mark even when its picture is cached.
    if (team.isStorageQuotaExceeded())
        return QIcon(QStringLiteral(":/images/artworklist_storage_exceeded.png"));
    const QString cached = team.thumbnail().isNull() ? QString() : cachedCloudFile(team.thumbnail().uuid());
    if (cached.isEmpty())
        return QIcon();
    QPixmap picture;
    // The empty background argument means white. A file that cannot be read gives a null pixmap
    // and so a null icon, and the delegate then reserves no room for a picture.
    makeThumbnailPixmap(picture, cached, QString());
    return QIcon(picture);
}

} // namespace

TeamComboLoader::TeamComboLoader(QComboBox* comboBox, QObject* parent) : QObject(parent), comboBox_(comboBox)
{
    connect(&teams_, &KesvPagedList::pageShown, this, &TeamComboLoader::refreshTeamComboBox);
}

TeamComboLoader::~TeamComboLoader()
{
    abortAll();
}

const QList<Kesv::Team>& TeamComboLoader::sharedTeams()
{
    // This is a reference to the live shared list: a later fetch or `clearSharedTeamList` changes
    // it under whoever keeps it.
    return Kesv::signedInTeams();
}

void TeamComboLoader::clearSharedTeamList()
{
    Kesv::signedInTeams().clear();
}

void TeamComboLoader::abortAll()
{
    teams_.cancel();
}

void TeamComboLoader::loadTeamToComboBox(bool enableWhenFilled, bool forceReload)
{
    if (!comboBox_)
        return;
    // The connection has to exist before the immediate `fill` below, or that fill would leave the
    // box disabled. The flag keeps it to one connection, which stays for later loads, including
    // those that pass false.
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
    teams_.refresh();
}

void TeamComboLoader::reloadTeamToComboBox()
{
    loadTeamToComboBox(false, true);
}

void TeamComboLoader::refreshTeamComboBox()
{
    const Kesv::TeamList* list = teams_.records();
    if (!comboBox_)
        return;
    // A team without an id cannot own anything: the selectors offer only real ones.
    QList<Kesv::Team>& teams = Kesv::signedInTeams();
    // Replaces the list for the whole process, but only this loader's box is refilled; boxes
    // filled earlier keep their entries until their own next load.
    teams.clear();
    for (const Kesv::Team& team : std::as_const(*list)) {
        if (!team.isNull())
            teams.append(team);
    }
    fill(Kesv::signedInTeams());
}

void TeamComboLoader::fill(const QList<Kesv::Team>& teams)
{
    // Rebuilding would otherwise make the box report changes of the current entry for half-filled
    // contents. The final choice is silenced too, so listeners have to rely on
    // `teamComboBoxRefreshed`.
    QSignalBlocker block(comboBox_);
    comboBox_->clear();
    comboBox_->setEnabled(false);
    int candidate = -1;
    // A box given another kind of model yields null here. Its entries then carry no extra roles,
    // and teams lacking the required role are not disabled, though they are still passed over as
    // `candidate`.
    auto* model = qobject_cast<QStandardItemModel*>(comboBox_->model());
    for (const Kesv::Team& team : teams) {
        // The id goes into `Qt::UserRole`, where `findData` looks by default; the team roles start
        // 100 higher and do not collide with it.
        comboBox_->addItem(teamEntryIcon(team), team.name(), team.id());
        QStandardItem* item = model ? model->item(comboBox_->count() - 1) : nullptr;
        if (item) {
            item->setData(team.url(), teamUrlRole);
            item->setData(team.description(), teamDescriptionRole);
            item->setData(team.requesterPermissionSuspended(), teamSuspendedRole);
            item->setData(team.isStorageQuotaWarning(), teamQuotaWarningRole);
            item->setData(team.isStorageQuotaExceeded(), teamQuotaExceededRole);
            item->setData(team.requesterPermission(), teamPermissionRole);
        }
        if (item && team.requesterPermissionSuspended()) {
            QFont font = item->font();
            font.setStrikeOut(true);
            item->setFont(font);
        }
        // `candidate` keeps the first team that grants the role. If the first of three teams lacks
        // it and the second has it, `candidate` is 1; if none has it, -1 stays and no entry is
        // selected.
        if (team.hasPermission(requiredTeamPermission)) {
            if (candidate < 0)
                candidate = comboBox_->count() - 1;
        } else if (item) {
            item->setEnabled(false);
        }
    }
    if (hasNoTeamEntry) {
        // Inserting at the top shifts every team down by one, which would make `candidate` stale,
        // so it is set to the new entry. The searches below run afterwards and see the shifted
        // rows.
        comboBox_->insertItem(0, noTeamText, qint64(-1));
        candidate = 0;
    }
    int index = candidate;
    // With a no-team entry and teams 3 and 7, a preferred id of 7 gives index 2. The search goes
    // by id alone and does not consult the required role.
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
    // Unblocked before the signal goes out, so that changes its receivers make to the box are
    // reported as usual.
    block.unblock();
    emit teamComboBoxRefreshed();
}

teamComboBoxDelegate::teamComboBoxDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void teamComboBoxDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationSize = QSize(iconSide, iconSide);
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->decorationAlignment = Qt::AlignLeft;
}

bool teamComboBoxDelegate::isOnButton(const QRect& entry, const QPoint& point)
{
    // `QRect::right()` would be one less than this sum. For an entry at (0, 0) that is 200 wide,
    // the button takes x from 171 to 199 and y from 1 to 29. `paint` draws it from the same corner
    // and side, so both have to change together.
    const int right = entry.left() + entry.width();
    return point.x() > right - buttonSide && point.x() < right && point.y() > entry.top()
        && point.y() < entry.top() + buttonSide;
}

void teamComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStandardItem* item = drawTextlessItemCell(
        painter, option, index, [this, &index](QStyleOptionViewItem* entry) { initStyleOption(entry, index); });
    if (!item)
        return;
    const QRect& rect = option.rect;
    if (!item->data(TeamComboLoader::teamUrlRole).toUrl().isEmpty()) {
        QStyleOptionButton button;
        button.rect = QRect(rect.left() + rect.width() - buttonSide, rect.top(), buttonSide, buttonSide);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }
    const int offset = item->icon().isNull() ? 0 : iconSide;
    // From here on the origin is the text's top-left corner, beside the picture if there is one,
    // so the clip is given in those coordinates.
    painter->translate(rect.left() + offset, rect.top());
    const QRect clip(0, 0, rect.width() - offset, rect.height());
    painter->setClipRect(clip);
    // A disabled entry never lights up, which keeps teams the user may not choose silver even
    // under the mouse.
    const bool lit =
        (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) && (option.state & QStyle::State_Enabled);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, QColor(lit ? QStringLiteral("white") : QStringLiteral("silver")));
    context.clip = clip;
    QTextDocument document;
    // Both strings go into one `arg` call, which fills the places in a single pass; with chained
    // calls a "%2" inside a team's name would be replaced by the description.
    document.setHtml(QStringLiteral("<div>%1</div><div><small>%2</small></div>")
                         .arg(item->text().toHtmlEscaped(),
                              item->data(TeamComboLoader::teamDescriptionRole).toString().toHtmlEscaped()));
    document.setTextWidth(rect.width());
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize teamComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem entry = option;
    QStyledItemDelegate::initStyleOption(&entry, index);
    QTextDocument document;
    // The width comes from the name alone; the height is fixed, so every entry has room for the
    // picture's 64 pixels.
    document.setHtml(entry.text.toHtmlEscaped());
    document.setTextWidth(entry.rect.width());
    document.adjustSize();
    return QSize(int(document.idealWidth()), iconSide);
}

bool teamComboBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // Events other than a press are reported as handled, whatever the model, and never reach the
    // base class.
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    const auto* items = qobject_cast<const QStandardItemModel*>(model);
    if (!items)
        return false;
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (isOnButton(option.rect, press->position().toPoint()))
        openExternalUrl(index.data(TeamComboLoader::teamUrlRole).toUrl());
    return true;
}

QComboBox* newTeamSelector(QWidget* parent, const char* objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    // Stays disabled until a loader fills it with `enableWhenFilled` set, or the form enables it
    // itself.
    combo->setEnabled(false);
    return combo;
}

QToolButton* newTeamReloadButton(QWidget* parent, const char* objectName)
{
    // Nothing is connected here; the form has to connect the click to `reloadTeamToComboBox` of
    // its loader.
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(QStringLiteral(":/images/icons_reload.png")));
    button->setToolTip(cloudFormText(CloudFormText::reload));
    return button;
}
