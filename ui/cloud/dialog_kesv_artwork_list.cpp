/*
 * Builds and runs a modal artwork browser in which a table and an icon view share one item model
 * and one selection model. The first showEvent fills the team selector, and the refresh of that
 * selector asks for the first page. Filter, order and paging changes go through list_, which calls
 * back into newArtworkQuery for the query to send. A page that arrives reaches showArtworks, which
 * rebuilds the rows, starts their thumbnail downloads and polls for thumbnails the service has not
 * made yet. A change of row goes to selectArtwork, which tells list_ what is chosen and sets the
 * buttons by it. The mode and the fixed filters are read when the dialog is shown, so a caller
 * sets them before that.
 */
#include "ui/cloud/dialog_kesv_artwork_list.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/cloud/artwork_tile_picture.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/dialog_kesv_artwork_clone.h"
#include "ui/cloud/icon_hcenter_delegate.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/shown_text.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// The item role of a row's index into the shown page.
constexpr int artworkRowRole = Qt::UserRole + 1;
// The tiles of the icon view: their side and the grid cell they stand in.
constexpr int artworkTileSize = 224;
// The cell leaves 256 - 224 = 32 pixels across and 320 - 224 = 96 down beside the picture, which
// is the room the wrapped title has below it.
constexpr QSize artworkTileGrid(256, 320);
// Holds 0 for the table and 1 for the tiles; the destructor writes it and the first showEvent
// reads it.
const QString viewModeKey = QStringLiteral("kesvArtworkList/viewMode");
const QString placeholderTile = QStringLiteral(":/images/project_dummyitem.png");

// The program's settings file, which keeps the view the list was last left in; empty while the data
// folder is unknown.
QString artworkListSettingsFile()
{
    // No separator is added here, so the folder text has to end with its own.
    return cloudDataFolder().isEmpty() ? QString() : cloudDataFolder() + QStringLiteral("Config.ini");
}

// A cell of a name or title from the service, cut to what a cell shows.
QStandardItem* artworkCell(const QString& text)
{
    auto* item = new QStandardItem(shownUiText(text));
    item->setEditable(false);
    return item;
}

// The delegate finds the badge cells by column numbers of its own. They have to equal columnLocked
// (2) and columnUnread (3); a column put in front of them in the enum alone would move them to 3
// and 4 and stop the build here, instead of badges being drawn in the wrong cells.
static_assert(DialogKesvArtworkList::columnLocked == IconHCenterDelegate::lockedColumn
              && DialogKesvArtworkList::columnUnread == IconHCenterDelegate::unreadColumn);

} // namespace

DialogKesvArtworkList::DialogKesvArtworkList(QWidget* parent) : DialogWithThumbnail(parent)
{
    setObjectName(QStringLiteral("DialogKesvArtworkList"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(980, 740);
    AppContext::removeHelpButton(this);
    setWindowTitle(artworkListText(ArtworkListText::windowTitle));
    model_ = new QStandardItemModel(this);
    selectionModel_ = new QItemSelectionModel(model_, this);
    thumbnailPoll_ = new tolv::MsecTimer(this);
    // One shot per round: the next one is started only after the last fetch of a round has ended,
    // so slow replies never make rounds overlap.
    thumbnailPoll_->setSingleShot(true);
    thumbnailPoll_->setCallback([this] { pollThumbnails(); });
    // list_ gets a function instead of a finished query, so the filter widgets are read at the
    // moment a query is needed.
    list_.pages().setQuery([this] { return newArtworkQuery(); });
    connect(&list_.pages(), &KesvPagedList::pageShown, this, &DialogKesvArtworkList::showArtworks);
    connect(&list_.pages(), &KesvPagedList::failed, this, &DialogKesvArtworkList::onArtworkListFailed);

    QHBoxLayout* tool = buildToolRow();
    QHBoxLayout* filterRow = buildFilterRow();
    buildViews();

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Has to run before the layout is put together, which takes widget_publish.
    buildPublishBar();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tool);
    layout->addLayout(filterRow);
    layout->addWidget(listView, 1);
    layout->addWidget(tableView, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pushButton_preview);
    bottom->addWidget(buttonBox, 1);
    layout->addLayout(bottom);
    layout->addWidget(widget_publish);

    connectControls();
    // Nothing is selected yet, so this puts the buttons that depend on a choice into their state
    // for an empty one.
    selectArtwork();
}

QHBoxLayout* DialogKesvArtworkList::buildToolRow()
{
    auto* tool = new QHBoxLayout;
    toolButton_reload = artworkListButton(this, "toolButton_reload", ":/images/icons_reload.png",
                                          artworkListText(ArtworkListText::reload));
    // Off until showEvent has started the loading; from then on it is off only while a reply is
    // awaited.
    toolButton_reload->setEnabled(false);
    label_value_totalItems = new QLabel(QStringLiteral("?"), this);
    label_currentPage = new QLabel(QStringLiteral("?-?"), this);
    toolButton_firstPage = artworkListButton(this, "toolButton_firstPage", ":/images/icons_gotop.png",
                                             artworkListText(ArtworkListText::firstPage));
    toolButton_previousPage = artworkListButton(this, "toolButton_previousPage", ":/images/icons_goback.png",
                                                artworkListText(ArtworkListText::previousPage));
    toolButton_nextPage = artworkListButton(this, "toolButton_nextPage", ":/images/icons_gonext.png",
                                            artworkListText(ArtworkListText::nextPage));
    toolButton_lastPage = artworkListButton(this, "toolButton_lastPage", ":/images/icons_goend.png",
                                            artworkListText(ArtworkListText::lastPage));
    toolButton_viewDetails = artworkListButton(this, "toolButton_viewDetails", ":/images/artworklist_view_details.png",
                                               artworkListText(ArtworkListText::viewDetails));
    toolButton_viewIcons = artworkListButton(this, "toolButton_viewIcons", ":/images/artworklist_view_icons.png",
                                             artworkListText(ArtworkListText::viewIcons));
    toolButton_clone = artworkListButton(this, "toolButton_clone", ":/images/artworklist_artwork_duplicate.png",
                                         artworkListText(ArtworkListText::duplicate));
    toolButton_openAsReference = artworkListButton(this, "toolButton_openAsReference", ":/images/icons_reference.png",
                                                   artworkListMessage(ArtworkListMessageText::openAsMaterial));
    toolButton_publish = artworkListButton(this, "toolButton_publish", ":/images/artworklist_artwork_publish.png",
                                           artworkListText(ArtworkListText::postOnSite));
    tool->addWidget(toolButton_reload);
    tool->addWidget(new QLabel(artworkListText(ArtworkListText::total), this));
    tool->addWidget(label_value_totalItems);
    tool->addWidget(toolButton_firstPage);
    tool->addWidget(toolButton_previousPage);
    tool->addWidget(label_currentPage);
    tool->addWidget(toolButton_nextPage);
    tool->addWidget(toolButton_lastPage);
    tool->addWidget(toolButton_viewDetails);
    tool->addWidget(toolButton_viewIcons);
    tool->addStretch(1);
    // Must come before the loop: buttons such as toolButton_lock and toolButton_remove are not
    // made in this method and start out as null.
    buildActionButtons();
    for (QToolButton* action :
         {toolButton_detail, toolButton_versions, toolButton_lock, toolButton_clone, toolButton_transferOwner,
          toolButton_shareWith, toolButton_openAsReference, toolButton_publish, toolButton_remove})
        tool->addWidget(action);
    return tool;
}

QHBoxLayout* DialogKesvArtworkList::buildFilterRow()
{
    const AppContext& context = AppContext::instance();
    auto* filters = new QHBoxLayout;
    comboBox_typeFilter = new QComboBox(this);
    comboBox_typeFilter->setObjectName(QStringLiteral("comboBox_typeFilter"));
    // The item data is what newArtworkQuery sends and setTypeFilterFixed searches for, not the
    // index. 0 stands for no restriction by type.
    comboBox_typeFilter->addItem(artworkListText(ArtworkListText::allTypes), 0);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_illustration.png")),
                                 artworkListMessage(ArtworkListMessageText::illustrations), illustrationType);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_comic.png")),
                                 artworkListMessage(ArtworkListMessageText::manga), comicType);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_draftcomic.png")),
                                 artworkListMessage(ArtworkListMessageText::mangaDraft), draftComicType);
    button_hasUnreadFilter =
        artworkListButton(this, "button_hasUnreadFilter", ":/images/icon_annotation_has_unread.png",
                          artworkListText(ArtworkListText::hasUnread));
    button_hasUnreadFilter->setCheckable(true);
    lineEdit_titleFilter = new QLineEdit(this);
    lineEdit_titleFilter->setObjectName(QStringLiteral("lineEdit_titleFilter"));
    lineEdit_titleFilter->setPlaceholderText(artworkListMessage(ArtworkListMessageText::filterByTitle));
    lineEdit_titleFilter->setToolTip(artworkListMessage(ArtworkListMessageText::filterByTitle));
    comboBox_ownerFilter = new QComboBox(this);
    comboBox_ownerFilter->setObjectName(QStringLiteral("comboBox_ownerFilter"));
    comboBox_ownerFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    comboBox_ordering = new QComboBox(this);
    comboBox_ordering->setObjectName(QStringLiteral("comboBox_ordering"));
    for (const ArtworkListModel::Ordering& entry : ArtworkListModel::orderings)
        comboBox_ordering->addItem(context.cloudGalleryText(entry.text), entry.ordering);
    // This index counts the entries of ArtworkListModel::orderings, so the loop above has to add
    // them all in their own order.
    comboBox_ordering->setCurrentIndex(ArtworkListModel::initialOrderingIndex);
    label_PublishNotice = new QLabel(this);
    label_PublishNotice->setObjectName(QStringLiteral("label_PublishNotice"));
    label_PublishNotice->setMargin(8);
    label_PublishNotice->hide();
    filters->addWidget(comboBox_typeFilter);
    filters->addWidget(button_hasUnreadFilter);
    filters->addWidget(lineEdit_titleFilter, 1);
    filters->addWidget(comboBox_ownerFilter);
    filters->addWidget(comboBox_ordering);
    auto* notices = new QVBoxLayout;
    notices->setSpacing(2);
    notices->addWidget(label_PublishNotice);
    notices->addLayout(filters);
    buildSendToPublisherBanner();
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(2);
    filterRow->addLayout(notices, 1);
    filterRow->addWidget(button_sendToPublisherBanner);
    return filterRow;
}

void DialogKesvArtworkList::buildViews()
{
    listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setViewMode(QListView::IconMode);
    listView->setIconSize(QSize(artworkTileSize, artworkTileSize));
    listView->setGridSize(artworkTileGrid);
    listView->setMovement(QListView::Static);
    listView->setResizeMode(QListView::Adjust);
    listView->setWordWrap(true);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setModel(model_);
    // Has to follow setModel, which gives the view a fresh selection model of its own. With the
    // shared one, a row picked in the table is also the current row of the tiles, and the choice
    // survives a switch of view.
    listView->setSelectionModel(selectionModel_);
    // Both views stay off until showArtworks has rows for them.
    listView->setEnabled(false);

    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setAlternatingRowColors(true);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->verticalHeader()->hide();
    tableView->setModel(model_);
    tableView->setSelectionModel(selectionModel_);
    // The view does not take ownership of a delegate; the table is its parent so that it is
    // deleted along with the table.
    tableView->setItemDelegate(new IconHCenterDelegate(tableView));
    tableView->setEnabled(false);
}

void DialogKesvArtworkList::connectControls()
{
    for (QToolButton* view : {toolButton_viewDetails, toolButton_viewIcons})
        view->setCheckable(true);
    viewGroup_ = new QButtonGroup(this);
    viewGroup_->setExclusive(true);
    viewGroup_->addButton(toolButton_viewDetails);
    viewGroup_->addButton(toolButton_viewIcons);
    for (QAbstractButton* paging : pageButtons())
        paging->setEnabled(false);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogKesvArtworkList::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DialogKesvArtworkList::reject);
    // In PublishPost mode showEvent takes these two connections back, so signal and slot here have
    // to match the ones named there.
    connect(tableView, &QTableView::doubleClicked, this, &DialogKesvArtworkList::accept);
    connect(listView, &QListView::doubleClicked, this, &DialogKesvArtworkList::accept);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(tableView), static_cast<QAbstractItemView*>(listView)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &DialogKesvArtworkList::showContextMenuForItem);
    }
    // Both views report through the shared selection model, so one connection serves them.
    // Clearing the selection model also ends up in selectArtwork when a row was current.
    connect(selectionModel_, &QItemSelectionModel::currentRowChanged, this, &DialogKesvArtworkList::selectArtwork);
    // A switch toggles two buttons, the one that goes off and the one that goes on, so the slot
    // runs twice. It derives everything from toolButton_viewDetails, which makes the second run
    // harmless.
    connect(viewGroup_, &QButtonGroup::buttonToggled, this, &DialogKesvArtworkList::onViewTypeChanged);
    connect(toolButton_reload, &QToolButton::clicked, this, &DialogKesvArtworkList::reload);
    connectPageButtons(list_.pages(), pageButtons(), [this](PageStep step) { onPageStep(step); });
    connect(toolButton_clone, &QToolButton::clicked, this, &DialogKesvArtworkList::cloneArtwork);
    connect(toolButton_openAsReference, &QToolButton::clicked, this, &DialogKesvArtworkList::openAsReference);
    connect(toolButton_publish, &QToolButton::clicked, this, &DialogKesvArtworkList::publishArtwork);
}

QToolButton* DialogKesvArtworkList::artworkListButton(QWidget* parent, const char* name, const char* icon,
                                                      const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    // Shown as text where the picture is missing.
    button->setText(tip);
    button->setToolTip(tip);
    return button;
}

DialogKesvArtworkList::~DialogKesvArtworkList()
{
    if (const QString file = artworkListSettingsFile(); !file.isEmpty()) {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(viewModeKey, toolButton_viewDetails->isChecked() ? 0 : 1);
    }
    // The waiting items go with the model: nothing may write to them any more, nor may a share still
    // out report to a dialog that is going.
    stopThumbnailPoll();
    dropAll();
    abortLoaders();
    // The call goes before the list it fills.
    list_.pages().cancel();
}

void DialogKesvArtworkList::setTypeFilterFixed(int artworkType)
{
    const int index = comboBox_typeFilter->findData(artworkType);
    if (index < 0)
        return;
    comboBox_typeFilter->setCurrentIndex(index);
    comboBox_typeFilter->setEnabled(false);
    // loadArtworkList switches the combo box off for every request, so the widget's own state
    // cannot tell a fixed filter from a waiting one. showArtworks restores the box from this flag.
    typeFilterEnabled_ = false;
}

void DialogKesvArtworkList::setOwnerFilterFixed(qint64 ownerId)
{
    // The selector has no entries until the teams are loaded, so the id is kept in list_, and
    // preferredTeamId hands it to the team loader when it fills the box.
    list_.setOwnerFilterId(ownerId);
    comboBox_ownerFilter->setEnabled(false);
    ownerFilterEnabled_ = false;
}

std::unique_ptr<Kesv::ResourceBase> DialogKesvArtworkList::selectedArtwork() const
{
    if (list_.current().isNull())
        return nullptr;
    return list_.current().create();
}

void DialogKesvArtworkList::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    DefaultThumbnailLoaderCallBacks::setItemThumbnail(item, localFile);
    // Only title cells are keys of tileItems_. A team's picture arrives here too, finds no tile
    // and changes nothing but its own cell.
    if (const auto tile = tileItems_.constFind(item); tile != tileItems_.constEnd())
        setTileIcon(*tile, localFile);
}

QString DialogKesvArtworkList::noTeamText() const
{
    return artworkListText(ArtworkListText::allGroups);
}

void DialogKesvArtworkList::showEvent(QShowEvent* event)
{
    DialogWithThumbnail::showEvent(event);
    button_sendToPublisherBanner->hide();
    const bool choosing = mode == PublishPost || mode == SelectToApply || mode == SendToPublisher;
    // Set before the first page is asked for, because fillRows disables the rows the user may not
    // choose while it builds them.
    if (choosing)
        list_.setRequiredRowPermission(int(Kesv::PermissionRole::owner));
    // Choosing for a post, an entry or a publisher offers no actions on the artworks.
    for (QWidget* action : std::initializer_list<QWidget*>{
             toolButton_publish, toolButton_clone, toolButton_lock, toolButton_transferOwner, toolButton_shareWith,
             toolButton_detail, toolButton_versions, toolButton_remove, pushButton_preview})
        action->setVisible(!choosing);
    toolButton_openAsReference->setVisible(allowOpenAsReference && !choosing);
    if (mode == PublishPost) {
        setUpPublishMode();
    } else if (mode == SendToPublisher) {
        setUpSendMode();
    } else if (mode == SelectToApply) {
        label_PublishNotice->setText(artworkListMessage(ArtworkListMessageText::selectToApply));
        label_PublishNotice->show();
    }
    // Everything above is repeated at each show. What follows runs once, as a second round of
    // connect calls would make every slot run twice per signal.
    if (!firstShow_)
        return;
    firstShow_ = false;
    // Connected before the teams are asked for, so that a refresh that comes at once is not
    // missed; it is what starts the first page.
    connect(teamLoader(), &TeamComboLoader::teamComboBoxRefreshed, this, &DialogKesvArtworkList::enableOwnerFilter);
    if (mode == PublishPost) {
        // A double click only selects here: the post is the bar's button.
        disconnect(tableView, &QTableView::doubleClicked, this, &DialogKesvArtworkList::accept);
        disconnect(listView, &QListView::doubleClicked, this, &DialogKesvArtworkList::accept);
        connect(button_publishForWin, &QToolButton::clicked, this, &DialogKesvArtworkList::publishArtwork);
        connect(button_publishForMac, &QToolButton::clicked, this, &DialogKesvArtworkList::publishArtwork);
        connect(button_sendToPublisherBanner, &QToolButton::clicked, this,
                &DialogKesvArtworkList::sendToPublisherBanner);
    }
    if (mode == PublishPost || mode == SendToPublisher)
        connect(button_sendToPublisher, &QToolButton::clicked, this, &DialogKesvArtworkList::sendToPublisher);
    // An unknown settings file, a missing key and a value that is no number all give 0, the table;
    // any other number gives the tiles.
    const int viewMode = artworkListSettingsFile().isEmpty()
        ? 0
        : QSettings(artworkListSettingsFile(), QSettings::IniFormat).value(viewModeKey, 0).toInt();
    (viewMode == 0 ? toolButton_viewDetails : toolButton_viewIcons)->setChecked(true);
    // Checking a button reports only a change. This call sets the views even if the button was
    // checked already, and repeating it costs nothing.
    onViewTypeChanged();
    // The first page is asked for once the team selector is filled. Until a page is asked for, Reload
    // is the way out when the teams do not come or do not hold the wanted one.
    // The list enables the owner filter itself, so that a fixed one stays fixed while a page comes.
    loadTeamToComboBox(false, false);
    // If the teams were there at once, enableOwnerFilter has already sent the page request, and
    // Reload stays off until its reply.
    if (!list_.pages().busy())
        toolButton_reload->setEnabled(true);
    // The filters are connected last, so the index that setTypeFilterFixed set before the show
    // starts no request of its own.
    connect(comboBox_typeFilter, &QComboBox::currentIndexChanged, this, &DialogKesvArtworkList::loadFirstPage);
    connect(comboBox_ownerFilter, &QComboBox::currentIndexChanged, this, &DialogKesvArtworkList::loadFirstPage);
    connect(comboBox_ordering, &QComboBox::currentIndexChanged, this, &DialogKesvArtworkList::loadFirstPage);
    connect(button_hasUnreadFilter, &QToolButton::toggled, this, &DialogKesvArtworkList::loadFirstPage);
    connect(lineEdit_titleFilter, &QLineEdit::editingFinished, this,
            &DialogKesvArtworkList::onTitleFilterEditingFinished);
}

void DialogKesvArtworkList::enableOwnerFilter()
{
    // Runs after each refresh of the teams, whether from the first show or from reload.
    // loadFirstPage switches the box off again while its request is out, and showArtworks gives it
    // back.
    comboBox_ownerFilter->setEnabled(ownerFilterEnabled_);
    loadFirstPage();
}

void DialogKesvArtworkList::reload()
{
    // The teams are asked for again; their refresh asks for the first page.
    comboBox_ownerFilter->setEnabled(false);
    loadTeamToComboBox(false, true);
}

void DialogKesvArtworkList::loadFirstPage()
{
    // list_ goes back to the start, with the team now chosen, before the request, because the
    // query is built from its state. A selector without a current entry gives the id 0.
    list_.restart(comboBox_ownerFilter->currentData().toLongLong());
    loadArtworkList();
}

void DialogKesvArtworkList::onPageStep(PageStep step)
{
    if (step == PageStep::first) {
        loadFirstPage();
        return;
    }
    // When the step is refused nothing may be switched off, since no reply would come to switch it
    // on again.
    if (list_.requestStep(step))
        loadArtworkList();
}

PageButtons DialogKesvArtworkList::pageButtons() const
{
    return {toolButton_firstPage, toolButton_previousPage, toolButton_nextPage, toolButton_lastPage};
}

void DialogKesvArtworkList::loadArtworkList()
{
    // The order, the unread filter and the title field are left usable, which is why a newer
    // request can come up while one is still out. The controls listed here get their state back
    // from showArtworks and the selectArtwork call at its end.
    for (QWidget* control : std::initializer_list<QWidget*>{
             toolButton_reload, toolButton_firstPage, toolButton_previousPage, toolButton_nextPage, toolButton_lastPage,
             comboBox_typeFilter, comboBox_ownerFilter, toolButton_openAsReference, toolButton_publish, tableView,
             listView, toolButton_clone, toolButton_lock, toolButton_transferOwner, toolButton_shareWith,
             toolButton_detail, toolButton_versions, toolButton_remove, pushButton_preview})
        control->setEnabled(false);
    // One request at a time: a newer query replaces the one still out, which goes with its list. No
    // call went out (no service address): nothing will answer.
    if (!list_.pages().refresh())
        toolButton_reload->setEnabled(true);
}

std::unique_ptr<Kesv::ArtworkList> DialogKesvArtworkList::newArtworkQuery() const
{
    // Type, team and order come from the item data of their boxes, so "all types" goes in as 0.
    // The page is not part of the filter: list_ adds it from its own paging state.
    ArtworkListFilter filter;
    filter.type = comboBox_typeFilter->currentData().toInt();
    filter.chosenOwnerId = comboBox_ownerFilter->currentData().toLongLong();
    filter.hasUnread = button_hasUnreadFilter->isChecked();
    filter.ordering = comboBox_ordering->currentData().toInt();
    filter.keyword = lineEdit_titleFilter->text();
    return list_.newQuery(filter);
}

void DialogKesvArtworkList::onArtworkListFailed(const KesvApiError& error)
{
    toolButton_reload->setEnabled(true);
    // The rows of the last page are still in the model after a failure. Dropping the current one
    // runs selectArtwork, which empties the choice and switches Ok off.
    selectionModel_->clear();
    error.showApiError(false);
}

void DialogKesvArtworkList::showArtworks()
{
    toolButton_reload->setEnabled(true);
    // Cleared while the model and list_ still hold the same page. The selectArtwork this sets off
    // would otherwise meet new records beside old rows.
    selectionModel_->clear();
    // From here on list_.artworks() is the new page, which fillRows, the page range and the total
    // below depend on.
    list_.showList(*list_.pages().records());
    fillRows();
    label_currentPage->setText(list_.pageRangeText());
    label_value_totalItems->setText(QString::number(list_.totalItems()));
    enablePageButtons(list_.pages(), pageButtons());
    comboBox_typeFilter->setEnabled(typeFilterEnabled_);
    comboBox_ownerFilter->setEnabled(ownerFilterEnabled_);
    tableView->setEnabled(true);
    listView->scrollToTop();
    listView->setEnabled(true);
    // If no row was current, clearing the selection reported nothing, so the buttons are set for
    // the empty choice here.
    selectArtwork();
}

void DialogKesvArtworkList::fillRows()
{
    // The items the running downloads and polls wait for are about to go.
    stopThumbnailPoll();
    thumbnailLoader->abortAll();
    // The map holds plain pointers to items that model_->clear() deletes, so it is emptied first.
    tileItems_.clear();
    model_->clear();
    // One string for each of the eight columns, 0 to 7; the tile's stays empty. The labels give
    // the model its column count, so even a page without artworks has the columns that are hidden
    // and selected at the end.
    QStringList headers(columnCount);
    headers[columnId] = artworkListText(ArtworkListText::columnId);
    headers[columnType] = artworkListText(ArtworkListText::columnType);
    headers[columnLocked] = artworkListText(ArtworkListText::columnLocked);
    headers[columnUnread] = artworkListText(ArtworkListText::columnUnread);
    headers[columnTitle] = artworkListText(ArtworkListText::columnTitle);
    headers[columnTeam] = artworkListText(ArtworkListText::columnTeam);
    headers[columnUpdatedAt] = artworkListText(ArtworkListText::columnUpdatedOn);
    model_->setHorizontalHeaderLabels(headers);
    const Kesv::ArtworkList& artworks = list_.artworks();
    for (int i = 0; i < artworks.size(); ++i) {
        const Kesv::Artwork& artwork = artworks[i];
        const bool locked = artwork.status() == Kesv::Artwork::lockedStatus;
        const int unread = artwork.annotation().requesterNumberOfUnreadAnnotations();
        // Lower case because the name becomes part of a resource path, where case matters: a name
        // such as "Comic" gives ":/images/icon_artwork_comic.png". The tile's type badge gets the
        // same text.
        const QString typeName = Kesv::artworkTypeToString(artwork.type()).toLower();
        QList<QStandardItem*> row(columnCount);
        row[columnId] = artworkCell(QString::number(artwork.id()));
        // selectArtwork reads the index back from this cell only. The role has the same number as
        // tileTypeRole, which is no clash: one is set on the id cell, the other on the tile.
        row[columnId]->setData(i, artworkRowRole);
        row[columnType] = artworkCell(Kesv::artworkTypeDisplayText(artwork.type()));
        row[columnType]->setIcon(QIcon(QStringLiteral(":/images/icon_artwork_%1.png").arg(typeName)));
        // The two badge columns show pictures only.
        row[columnLocked] = artworkCell(QString());
        row[columnLocked]->setData(locked, IconHCenterDelegate::lockedRole);
        row[columnUnread] = artworkCell(QString());
        row[columnUnread]->setData(unread, IconHCenterDelegate::unreadRole);
        row[columnTitle] = artworkCell(artwork.title());
        const Kesv::Team& team = artwork.ownerTeam();
        row[columnTeam] = artworkCell(team.isNull() ? artworkListText(ArtworkListText::unknownTeam) : team.name());
        // Shown in the user's local time; a record without a valid time gets an empty cell.
        row[columnUpdatedAt] =
            artworkCell(artwork.updatedAt().isValid()
                            ? artwork.updatedAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                            : QString());
        QStandardItem* tile = artworkCell(artwork.title());
        tile->setData(typeName, tileTypeRole);
        tile->setData(unread, tileUnreadRole);
        tile->setData(locked, tileLockedRole);
        // Without a team the role stays unset, and setTileIcon reads it as an empty text.
        if (!team.isNull())
            tile->setData(ArtworkListModel::storageState(team), tileStorageRole);
        row[columnTile] = tile;
        // In the choosing modes only the user's own artworks can be chosen.
        if (!list_.rowSelectable(i)) {
            // The range reaches the tile's column, so a row that is off in the table is off among
            // the tiles as well.
            for (int column = columnType; column < columnCount; ++column) {
                row[column]->setSelectable(false);
                row[column]->setEnabled(false);
            }
        }
        model_->appendRow(row);
        // Comes after the tile's roles are set, because setTileIcon draws the badges from them, on
        // the placeholder as on a real thumbnail.
        setTileIcon(tile, placeholderTile);
        tileItems_.insert(row[columnTitle], tile);
        // A storage state takes the place of the team's picture, exceeded before warning, and for
        // such a team no picture is fetched at all.
        if (team.isStorageQuotaExceeded())
            row[columnTeam]->setIcon(QIcon(QStringLiteral(":/images/artworklist_storage_exceeded.png")));
        else if (team.isStorageQuotaWarning())
            row[columnTeam]->setIcon(QIcon(QStringLiteral(":/images/artworklist_storage_warning.png")));
        else if (!team.isNull())
            thumbnailLoader->loadThumbnailToStandardItem(row[columnTeam], team.thumbnail());
        // The answer comes back through setItemThumbnail, which also redraws the tile registered
        // for this title cell. The row therefore has to be in tileItems_ before the download is
        // started.
        thumbnailLoader->loadThumbnailToStandardItem(row[columnTitle], artwork.thumbnail());
    }
    // A freshly uploaded artwork has no thumbnail until the service has made it.
    pollRows_ = list_.rowsAwaitingThumbnail();
    if (!pollRows_.isEmpty())
        thumbnailPoll_->start(thumbnailPollMs);
    // Done anew for each page, since model_->clear() removed the columns. It has to follow the
    // header labels: a view ignores a column the model does not have.
    tableView->hideColumn(columnId);
    tableView->hideColumn(columnTile);
    listView->setModelColumn(columnTile);
    tableView->resizeColumnsToContents();
}

void DialogKesvArtworkList::stopThumbnailPoll()
{
    thumbnailPoll_->stop();
    pollRows_.clear();
    pollRound_ = 0;
    // The member is empty before the first fetch is deleted, so whatever a deletion sets off finds
    // no open fetches. An entry whose fetch is already gone gives null, which delete accepts.
    // Deleting the fetches matters because they are known by row number only: a late answer for
    // row 3 of the old page would be taken for row 3 of the new one.
    const auto fetches = std::exchange(pollFetches_, {});
    for (const QPointer<KesvApiProxy>& fetch : fetches)
        delete fetch.data();
}

void DialogKesvArtworkList::pollThumbnails()
{
    // Fetches of the last round are still out; the one that ends last starts the timer again.
    if (!pollFetches_.isEmpty())
        return;
    // Counts up from 0, so rounds 1 to 30 ask and the 31st call gives up. With a wait of 1000 ms
    // before each round, an artwork gets at least 30 seconds.
    if (++pollRound_ > thumbnailPollTries) {
        // The service is not making them: the rows keep their placeholders.
        pollRows_.clear();
        return;
    }
    for (int row : std::as_const(pollRows_)) {
        const Kesv::Artwork& listed = list_.artworks()[row];
        // The fetch fills a record of its own, with the same type, id and parent, so the shown
        // list is not changed by an answer and the two can be compared afterwards.
        auto record = std::make_shared<Kesv::Artwork>(listed.type(), listed.id(), listed.parentId());
        // The record lives as long as its call.
        const auto polled = [this, row, record](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
            // Taken out before the answer is handled, because onThumbnailPolled sees from an empty
            // pollFetches_ that the round is over.
            pollFetches_.remove(row);
            onThumbnailPolled(row, *record, bool(result));
        };
        // A call that did not go out gives null and is not counted among the fetches the round
        // waits for.
        if (KesvApiProxy* fetch = kesvCall<KesvEndpoint::ResourceFetch>(this, {record.get()}, polled))
            pollFetches_.insert(row, fetch);
    }
}

void DialogKesvArtworkList::onThumbnailPolled(int row, const Kesv::Artwork& record, bool answered)
{
    // An artwork that is gone, or a thumbnail that has come, is asked for no more; a failed fetch is
    // tried again with the others.
    if (answered && (record.id() != list_.artworks()[row].id() || !record.thumbnail().isNull())) {
        pollRows_.removeOne(row);
        if (!record.thumbnail().isNull())
            thumbnailLoader->loadThumbnailToStandardItem(model_->item(row, columnTitle), record.thumbnail());
    }
    // With rows 2, 5 and 7 waiting, the first two answers still find open fetches and do nothing
    // here; the third starts the next round, provided a row is left to ask for.
    if (pollFetches_.isEmpty() && !pollRows_.isEmpty())
        thumbnailPoll_->start(thumbnailPollMs);
}

void DialogKesvArtworkList::setTileIcon(QStandardItem* tile, const QString& thumbnailFile)
{
    if (!tile || thumbnailFile.isEmpty())
        return;
    // The badges are read back from the tile's own roles, so a thumbnail that comes late can be
    // drawn without looking up its artwork again.
    TArtworkTileBadges badges;
    badges.type = tile->data(tileTypeRole).toString();
    badges.unread = tile->data(tileUnreadRole).toInt();
    badges.locked = tile->data(tileLockedRole).toBool();
    badges.storage = tile->data(tileStorageRole).toString();
    const QImage picture = artworkTilePicture(thumbnailFile, badges, artworkTileSize);
    // A file that does not read keeps whatever the tile showed.
    if (!picture.isNull())
        tile->setIcon(QIcon(QPixmap::fromImage(picture)));
}

void DialogKesvArtworkList::selectArtwork()
{
    const QModelIndex index = selectionModel_->currentIndex();
    // A version belongs to the artwork it was picked for, so any change of row goes back to the
    // artwork's own.
    selectedVersion_ = -1;
    // The current index may lie in any column, so it is led to the id cell of its row: a click on
    // the title in row 3, column 4, reads the role at row 3, column 0, and chooses artwork 3.
    // Without a current row, -1 empties the choice.
    list_.choose(index.isValid() ? model_->index(index.row(), columnId).data(artworkRowRole).toInt() : -1);
    const ArtworkListActions actions = list_.actions(Kesv::authUser().primaryTeamId());
    toolButton_clone->setEnabled(actions.clone);
    toolButton_openAsReference->setEnabled(actions.openAsReference);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!list_.current().isNull());
    updateActionButtons();
    updatePublishButtons();
}

void DialogKesvArtworkList::cloneArtwork()
{
    // The slot can be called without the button, so the condition is tested here again and not
    // left to the button's enabled state.
    if (!ArtworkListModel::canBeCloned(list_.current()))
        return;
    DialogKesvArtworkClone clone(list_.current(), nullptr);
    // Only an accepted dialog asks for the teams and the first page again; a cancelled one leaves
    // page and selection as they were.
    if (runCloudDialog(clone) == QDialog::Accepted)
        reload();
}

void DialogKesvArtworkList::onTitleFilterEditingFinished()
{
    // editingFinished also comes when the field merely loses the focus, so a page is asked for
    // only if list_ takes the text as a new filter.
    if (list_.takeTitleFilter(lineEdit_titleFilter->text()))
        loadFirstPage();
}

void DialogKesvArtworkList::onViewTypeChanged()
{
    const bool details = toolButton_viewDetails->isChecked();
    tableView->setVisible(details);
    listView->setVisible(!details);
    const QModelIndex current = selectionModel_->currentIndex();
    if (!current.isValid()) {
        tableView->scrollToTop();
        listView->scrollToTop();
        return;
    }
    // Each view is led to a column it shows: the id column is hidden in the table, so the type
    // column stands for the row there, and the icon view shows the tile column alone. Both are
    // scrolled, so the hidden one is in place when it is switched to.
    tableView->scrollTo(model_->index(current.row(), columnType));
    listView->scrollTo(model_->index(current.row(), columnTile));
}

void DialogKesvArtworkList::openAsReference()
{
    // Only an illustration can be opened this way; for anything else the dialog stays open and the
    // flag stays unset.
    if (list_.current().isNull() || list_.current().type() != illustrationType)
        return;
    openAsReferenceChosen_ = true;
    // Calls the base class directly: a click on a tool button leaves the focus where it was, and
    // accept() below would refuse to close while that is the title field. The flag is set first,
    // so the caller can read it once the dialog has ended.
    DialogWithThumbnail::accept();
}

void DialogKesvArtworkList::accept()
{
    // Enter in the title field only finishes the filter.
    if (QApplication::focusWidget() == lineEdit_titleFilter)
        return;
    // Ok and a double click both end here; without a chosen artwork the dialog stays open, so an
    // accepted one has a current artwork.
    if (list_.current().isNull())
        return;
    DialogWithThumbnail::accept();
}
