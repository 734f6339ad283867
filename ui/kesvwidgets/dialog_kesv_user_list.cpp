#include "ui/kesvwidgets/dialog_kesv_user_list.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"
#include "ui/kesvwidgets/page_buttons.h"

namespace {

constexpr int userListWidth = 560;
constexpr int userListHeight = 467;
constexpr int userListOuterMargin = 6;
constexpr int userListOuterSpacing = 2;
// An upper limit for the view: QIcon does not enlarge a pixmap, so the avatars of 32 pixels stay
// at 32.
constexpr int userListIconSide = 64;
constexpr int selectUserTitleText = 10061;
constexpr int userListTotalText = 10;
// An avatar is a small picture; anything beyond this is not one.
constexpr TPictureBounds avatarPictureBounds{qint64(8) << 20, 4096, qint64(4096) * 4096};

// The friend list's orders: the text's id and what the service is sent; the last is chosen at first.
struct TFriendOrdering {
    int textId;
    const char* ordering;
};
constexpr TFriendOrdering friendOrderings[] = {
    {10047, "name"},
    {10048, "name__desc"},
    {10049, "createdAt"},
    {10050, "createdAt__desc"},
};
// Zero-based index into friendOrderings: 3 is "createdAt__desc". Reordering the table means
// adjusting it.
constexpr int friendOrderingAtStart = 3;

QToolButton* userListToolButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    // QToolButton shows this text only while it has no icon.
    button->setText(QStringLiteral("..."));
    return button;
}

// The picture of an avatar file as a round icon; null when the file is no picture within bounds.
QPixmap readAvatar(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    const QImage image = decodeBoundedPicture(file, avatarPictureBounds);
    if (image.isNull())
        return QPixmap();
    return makeCircleIcon(QPixmap::fromImage(image), DialogKesvUserList::avatarSize);
}

} // namespace

// The selection model is built on model_, which works because model_ is declared first in the
// class. No request is made here: the query calls addQueryParameters, which is still pure virtual
// while this constructor runs.
DialogKesvUserList::DialogKesvUserList(QWidget* parent)
    : DialogNetworkAccessBase(parent), model_(new QStandardItemModel(this)), selection_(new QItemSelectionModel(model_))
{
    // Comes first, since every widget member used below is null until the form is built.
    setupForm();
    setWindowTitle(AppContext::instance().messageText(selectUserTitleText));
    listView->setModel(model_);
    listView->setSelectionModel(selection_);
    // OK stays off until selectUser has stored a user, so the dialog cannot be accepted through it
    // with an empty choice.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    label_total->setText(AppContext::instance().cloudGalleryText(userListTotalText));
    widget_header->hide();
    connect(selection_, &QItemSelectionModel::currentRowChanged, this, &DialogKesvUserList::selectUser);
    list_.setQuery([this] { return newUserListRequest(); });
    // After a failed page, Reload asks for it again.
    list_.setRules({.retryFailedPage = true});
    connect(&list_, &KesvPagedList::pageShown, this, &DialogKesvUserList::showUsers);
    connect(&list_, &KesvPagedList::failed, this, &DialogKesvUserList::onUserListFailed);
    connect(button_reload, &QToolButton::clicked, this, &DialogKesvUserList::reload);
    connect(button_firstPage, &QToolButton::clicked, this, &DialogKesvUserList::onButtonFirstPageClicked);
    connect(button_previousPage, &QToolButton::clicked, this, &DialogKesvUserList::onButtonPreviousPageClicked);
    connect(button_nextPage, &QToolButton::clicked, this, &DialogKesvUserList::onButtonNextPageClicked);
    connect(button_lastPage, &QToolButton::clicked, this, &DialogKesvUserList::onButtonLastPageClicked);
}

DialogKesvUserList::~DialogKesvUserList()
{
    // Nothing still out may report to a dialog that is going or write into its lists.
    dropAll();
}

// Creates the widgets and stacks header, sort row, list and pager from top to bottom. The sort box
// is left empty for the subclass to fill, and the page labels show question marks until the first
// answer.
void DialogKesvUserList::setupForm()
{
    resize(userListWidth, userListHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(userListOuterSpacing);
    outer->setContentsMargins(userListOuterMargin, userListOuterMargin, userListOuterMargin, userListOuterMargin);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    widget_header = new QWidget(main);
    widget_header->setObjectName(QStringLiteral("widget_header"));

    auto* cond = new QWidget(main);
    cond->setObjectName(QStringLiteral("widget_cond"));
    auto* condLayout = new QHBoxLayout(cond);
    condLayout->setContentsMargins(0, 0, 0, 0);
    button_reload = userListToolButton(cond, "button_reload", ":/images/icons_reload.png");
    comboBox_ordering = new QComboBox(cond);
    comboBox_ordering->setObjectName(QStringLiteral("comboBox_ordering"));
    condLayout->addWidget(button_reload);
    condLayout->addWidget(comboBox_ordering);
    condLayout->addStretch();

    auto* listHolder = new QWidget(main);
    listHolder->setObjectName(QStringLiteral("widget_listview"));
    auto* listLayout = new QVBoxLayout(listHolder);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listView = new QListView(listHolder);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setIconSize(QSize(userListIconSide, userListIconSide));
    listLayout->addWidget(listView);

    auto* pager = new QWidget(main);
    pager->setObjectName(QStringLiteral("widget_pagenator"));
    auto* pagerLayout = new QHBoxLayout(pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    label_total = new QLabel(pager);
    label_total->setObjectName(QStringLiteral("label_total"));
    label_totalItems = new QLabel(QStringLiteral("?"), pager);
    label_totalItems->setObjectName(QStringLiteral("label_totalItems"));
    button_firstPage = userListToolButton(pager, "button_firstPage", ":/images/icons_gotop.png");
    button_previousPage = userListToolButton(pager, "button_previousPage", ":/images/icons_goback.png");
    label_curPage = new QLabel(QStringLiteral("?-?"), pager);
    label_curPage->setObjectName(QStringLiteral("label_curPage"));
    button_nextPage = userListToolButton(pager, "button_nextPage", ":/images/icons_gonext.png");
    button_lastPage = userListToolButton(pager, "button_lastPage", ":/images/icons_goend.png");
    pagerLayout->addStretch();
    // The element type is spelled out because labels and tool buttons are different pointer types,
    // from which the loop could not deduce one list.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{label_total, label_totalItems, button_firstPage, button_previousPage,
                                         label_curPage, button_nextPage, button_lastPage})
        pagerLayout->addWidget(widget);
    pagerLayout->addStretch();

    for (QWidget* part : {widget_header, cond, listHolder, pager})
        mainLayout->addWidget(part);
    outer->addWidget(main);
    buttonBox = addOkCancelRow(*this, *outer);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
}

// The static empty list gives callers a valid reference before the first answer, so count() can be
// asked without a null check.
const Kesv::UserList& DialogKesvUserList::users() const
{
    static const Kesv::UserList none;
    return list_.records() ? *list_.records() : none;
}

std::unique_ptr<Kesv::UserList> DialogKesvUserList::newUserListRequest()
{
    // The avatars of the page shown are no longer wanted.
    dropAll();
    // Keeps the user from choosing a row of a page that is about to be replaced. showUsers enables
    // the view again, or afterMove when nothing was sent.
    listView->setEnabled(false);
    auto query = std::make_unique<Kesv::UserList>();
    addQueryParameters(*query);
    return query;
}

// Undoes the disabling when a move leads to no request. If an earlier request is still out, the
// view stays disabled, because that answer will enable it.
void DialogKesvUserList::afterMove(bool sent)
{
    // Nothing went out: no answer will come.
    if (!sent && !list_.busy())
        listView->setEnabled(true);
}

// Must not be called from the base constructor: the query needs the subclass's addQueryParameters.
void DialogKesvUserList::fetchFirstPage()
{
    afterMove(list_.first());
}

void DialogKesvUserList::onUserListFailed(const KesvApiError& error)
{
    emit userListFetched(nullptr);
    selection_->clearCurrentIndex();
    selection_->clearSelection();
    // The earlier page's rows stay, out of reach until a reload or a page button asks again.
    error.showApiError(false);
}

// Replaces the whole content of the view with the page that just arrived, then starts its avatar
// downloads.
void DialogKesvUserList::showUsers()
{
    Kesv::UserList& users = *list_.records();
    // Listeners connected directly run now, while the model still holds the old rows; what they
    // change in the list is seen by the loop below.
    emit userListFetched(&users);
    // Clearing the current index makes selectUser run with an invalid index, which it ignores. The
    // user chosen on an earlier page therefore stays selected and OK stays enabled.
    selection_->clearCurrentIndex();
    selection_->clearSelection();
    // This removes the columns and headers along with the rows, so the header item has to create
    // column 0 again before the view is pointed at it.
    model_->clear();
    model_->setHorizontalHeaderItem(0, new QStandardItem(QString()));
    listView->setModelColumn(0);
    const QPixmap unknownPicture(QStringLiteral(":/images/network_unknown.png"));
    const QIcon unknownUser(unknownPicture.isNull() ? QPixmap() : makeCircleIcon(unknownPicture, avatarSize));
    // A white disc of the avatar's own size, so a row keeps its height when the real picture takes
    // its place.
    QPixmap white(avatarSize, avatarSize);
    white.fill(QColor(QStringLiteral("white")));
    const QIcon placeholder(makeCircleIcon(white, avatarSize));
    for (int i = 0; i < users.count(); ++i) {
        const Kesv::User& user = *users.at(i);
        auto* item = new QStandardItem(user.name());
        // selectUser uses this number to find the record again in users().
        item->setData(i, userIndexRole);
        item->setEditable(false);
        const bool hasAvatar = !user.thumbnail().isNull();
        item->setIcon(hasAvatar ? placeholder : unknownUser);
        // The row has to be in the model before downloadAvatar runs, which asks the item for its
        // row; an item outside a model answers -1.
        model_->appendRow(item);
        if (hasAvatar)
            downloadAvatar(item, user.thumbnail());
    }
    const TPageRange range = list_.shownRange();
    label_curPage->setText(QStringLiteral("%1-%2").arg(range.first).arg(range.last));
    label_totalItems->setText(QString::number(list_.totalItems()));
    enablePageButtons(list_, {button_firstPage, button_previousPage, button_nextPage, button_lastPage});
    listView->setEnabled(true);
}

// Prefers the cached file and downloads only when there is none. Whatever fails on the way, the
// row keeps the placeholder.
void DialogKesvUserList::downloadAvatar(QStandardItem* item, const Kesv::FileBase& thumbnail)
{
    if (!item || thumbnail.isNull())
        return;
    // The answer finds its row by number, not by the item pointer, because model_->clear() deletes
    // the items when another page is shown.
    const int row = item->row();
    if (const QString cached = cachedCloudFile(thumbnail.uuid()); !cached.isEmpty()) {
        if (const QPixmap avatar = readAvatar(cached); !avatar.isNull())
            item->setIcon(QIcon(avatar));
        // Ends here even if the cached file gave no picture; no download is tried for it.
        return;
    }
    const QString folder = cloudFileCacheFolder(thumbnail.uuid());
    if (folder.isEmpty())
        return;
    // The download writes into a record of its own, which outlives the page it was asked for.
    auto file = std::make_shared<Kesv::FileBase>(thumbnail);
    // A newer download for the row, or a new page, lets this one go: its end then reaches no one.
    kesvCall<KesvEndpoint::FileDownload>(this, {file.get(), folder},
                                         [this, row, file](KesvResultOf<KesvEndpoint::FileDownload> downloaded) {
                                             // The request holds only a raw pointer to the record;
                                             // the shared pointer captured by this callback keeps
                                             // the record alive until the answer has been handled.
                                             if (!downloaded) {
                                                 downloaded.error()->showApiError(false);
                                                 return;
                                             }
                                             // The row is looked up afresh and may be gone, in
                                             // which case the picture is dropped.
                                             QStandardItem* item = model_->item(row, 0);
                                             if (!item)
                                                 return;
                                             if (const QPixmap avatar = readAvatar(file->localFilePath());
                                                 !avatar.isNull())
                                                 item->setIcon(QIcon(avatar));
                                         },
                                         {this, QString::number(row), true});
}

void DialogKesvUserList::reload()
{
    afterMove(list_.refresh());
}

void DialogKesvUserList::onButtonFirstPageClicked()
{
    afterMove(list_.first());
}

void DialogKesvUserList::onButtonPreviousPageClicked()
{
    afterMove(list_.previous());
}

void DialogKesvUserList::onButtonNextPageClicked()
{
    afterMove(list_.next());
}

void DialogKesvUserList::onButtonLastPageClicked()
{
    afterMove(list_.last());
}

// Runs on each change of the current row, including the clearing of it, and turns the row back
// into a user record.
void DialogKesvUserList::selectUser()
{
    const QModelIndex current = selection_->currentIndex();
    if (!current.isValid())
        return;
    // The index is stored on the item in column 0, whichever column is current.
    const int index = current.siblingAtColumn(0).data(userIndexRole).toInt();
    // The rows are always the shown page's, but a row is never trusted to lie within it.
    if (index < 0 || index >= users().count())
        return;
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    // Stored by value, so the choice outlives the page it came from and can be read after the
    // dialog has closed.
    selectedUser_ = *users().at(index);
}

// Fills the sort box first and asks for the page last, because the request reads the order
// currently chosen.
DialogKesvFriendList::DialogKesvFriendList(QWidget* parent) : DialogKesvUserList(parent)
{
    const AppContext& context = AppContext::instance();
    for (const TFriendOrdering& ordering : friendOrderings)
        comboBox_ordering->addItem(QIcon(), context.messageText(ordering.textId), QLatin1String(ordering.ordering));
    // Adding the first item has already made index 0 current, so the starting order must be set
    // explicitly.
    comboBox_ordering->setCurrentIndex(friendOrderingAtStart);
    // The virtual call made by the query resolves to this class's addQueryParameters here; an
    // override in a class derived further would not be reached yet.
    fetchFirstPage();
}

void DialogKesvFriendList::addQueryParameters(Kesv::UserList& query) const
{
    // Read anew for each request, so a changed order applies from the next reload or page move.
    query.setOrdering(comboBox_ordering->currentData().toString());
}
