#include "ui/cloud/dialog_kesv_artwork_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_enum_texts.h"

namespace {

// The item role of a row's index into the shown page.
constexpr int artworkRowRole = Qt::UserRole + 1;
constexpr int listedIllustrationType = 1;
// "(All Types)" asks for the three kinds a user opens.
constexpr int allTypes[] = {1, 2, 4};
// The sort order at first: last updated, newest first.
constexpr int updatedDescendingIndex = 3;

QToolButton* toolButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    // Shown as text where the picture is missing.
    button->setText(tip);
    button->setToolTip(tip);
    return button;
}

QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

DialogKesvArtworkList::DialogKesvArtworkList(QWidget* parent)
    : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvArtworkList"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(980, 740);
    AppContext::removeHelpButton(this);
    setWindowTitle(context.cloudGalleryText(0));
    model_ = new QStandardItemModel(this);
    selectionModel_ = new QItemSelectionModel(model_, this);

    auto* tool = new QHBoxLayout;
    toolButton_reload = toolButton(this, "toolButton_reload", ":/images/icons_reload.png", context.cloudGalleryText(1));
    toolButton_reload->setEnabled(false);
    label_value_totalItems = new QLabel(QStringLiteral("?"), this);
    label_currentPage = new QLabel(QStringLiteral("?-?"), this);
    toolButton_firstPage =
        toolButton(this, "toolButton_firstPage", ":/images/icons_gotop.png", context.cloudGalleryText(2));
    toolButton_previousPage =
        toolButton(this, "toolButton_previousPage", ":/images/icons_goback.png", context.cloudGalleryText(3));
    toolButton_nextPage = toolButton(this, "toolButton_nextPage", ":/images/icons_gonext.png", context.cloudGalleryText(4));
    toolButton_lastPage = toolButton(this, "toolButton_lastPage", ":/images/icons_goend.png", context.cloudGalleryText(5));
    toolButton_openAsReference = toolButton(this, "toolButton_openAsReference", ":/images/icons_reference.png",
                                            context.messageText(9648));
    tool->addWidget(toolButton_reload);
    tool->addWidget(new QLabel(context.cloudGalleryText(10), this));
    tool->addWidget(label_value_totalItems);
    tool->addWidget(toolButton_firstPage);
    tool->addWidget(toolButton_previousPage);
    tool->addWidget(label_currentPage);
    tool->addWidget(toolButton_nextPage);
    tool->addWidget(toolButton_lastPage);
    tool->addStretch(1);
    tool->addWidget(toolButton_openAsReference);

    auto* filters = new QHBoxLayout;
    comboBox_typeFilter = new QComboBox(this);
    comboBox_typeFilter->setObjectName(QStringLiteral("comboBox_typeFilter"));
    comboBox_typeFilter->addItem(context.cloudGalleryText(6), 0);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_illustration.png")),
                                 context.messageText(1101), 1);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_comic.png")), context.messageText(1105), 2);
    comboBox_typeFilter->addItem(QIcon(QStringLiteral(":/images/icon_artwork_draftcomic.png")),
                                 context.messageText(1109), 4);
    button_hasUnreadFilter = toolButton(this, "button_hasUnreadFilter", ":/images/icon_annotation_has_unread.png",
                                        context.cloudGalleryText(3006));
    button_hasUnreadFilter->setCheckable(true);
    lineEdit_titleFilter = new QLineEdit(this);
    lineEdit_titleFilter->setObjectName(QStringLiteral("lineEdit_titleFilter"));
    lineEdit_titleFilter->setPlaceholderText(context.messageText(10025));
    lineEdit_titleFilter->setToolTip(context.messageText(10025));
    comboBox_ordering = new QComboBox(this);
    comboBox_ordering->setObjectName(QStringLiteral("comboBox_ordering"));
    const struct {
        int ordering;
        int text;
    } orderings[] = {{1, 3000}, {2, 3001}, {5, 3008}, {6, 3009}, {9, 3012}, {10, 3013}, {13, 3016}, {14, 3017}};
    for (const auto& entry : orderings)
        comboBox_ordering->addItem(context.cloudGalleryText(entry.text), entry.ordering);
    comboBox_ordering->setCurrentIndex(updatedDescendingIndex);
    filters->addWidget(comboBox_typeFilter);
    filters->addWidget(button_hasUnreadFilter);
    filters->addWidget(lineEdit_titleFilter, 1);
    filters->addWidget(comboBox_ordering);

    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setAlternatingRowColors(true);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->verticalHeader()->hide();
    tableView->setModel(model_);
    tableView->setSelectionModel(selectionModel_);
    tableView->setEnabled(false);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tool);
    layout->addLayout(filters);
    layout->addWidget(tableView, 1);
    layout->addWidget(buttonBox);

    for (QToolButton* paging : {toolButton_firstPage, toolButton_previousPage, toolButton_nextPage, toolButton_lastPage})
        paging->setEnabled(false);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogKesvArtworkList::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tableView, &QTableView::doubleClicked, this, &DialogKesvArtworkList::accept);
    connect(selectionModel_, &QItemSelectionModel::currentRowChanged, this, &DialogKesvArtworkList::selectArtwork);
    connect(toolButton_reload, &QToolButton::clicked, this, &DialogKesvArtworkList::reload);
    connect(toolButton_firstPage, &QToolButton::clicked, this, &DialogKesvArtworkList::loadFirstPage);
    connect(toolButton_previousPage, &QToolButton::clicked, this, &DialogKesvArtworkList::loadPreviousPage);
    connect(toolButton_nextPage, &QToolButton::clicked, this, &DialogKesvArtworkList::loadNextPage);
    connect(toolButton_lastPage, &QToolButton::clicked, this, &DialogKesvArtworkList::loadLastPage);
    connect(toolButton_openAsReference, &QToolButton::clicked, this, &DialogKesvArtworkList::openAsReference);
    selectArtwork();
}

DialogKesvArtworkList::~DialogKesvArtworkList()
{
    // The call goes before the list it fills.
    delete running_;
}

void DialogKesvArtworkList::setTypeFilterFixed(int artworkType)
{
    const int index = comboBox_typeFilter->findData(artworkType);
    if (index < 0)
        return;
    comboBox_typeFilter->setCurrentIndex(index);
    comboBox_typeFilter->setEnabled(false);
    typeFilterEnabled_ = false;
}

std::unique_ptr<Kesv::ResourceBase> DialogKesvArtworkList::selectedArtwork() const
{
    if (current_.isNull())
        return nullptr;
    return current_.create();
}

void DialogKesvArtworkList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    toolButton_openAsReference->setVisible(allowOpenAsReference);
    if (!firstShow_)
        return;
    firstShow_ = false;
    connect(comboBox_typeFilter, &QComboBox::currentIndexChanged, this, &DialogKesvArtworkList::loadFirstPage);
    connect(comboBox_ordering, &QComboBox::currentIndexChanged, this, &DialogKesvArtworkList::loadFirstPage);
    connect(button_hasUnreadFilter, &QToolButton::toggled, this, &DialogKesvArtworkList::loadFirstPage);
    connect(lineEdit_titleFilter, &QLineEdit::editingFinished, this,
            &DialogKesvArtworkList::onTitleFilterEditingFinished);
    loadFirstPage();
}

void DialogKesvArtworkList::reload()
{
    loadArtworkList();
}

void DialogKesvArtworkList::loadFirstPage()
{
    page_ = 1;
    loadArtworkList();
}

void DialogKesvArtworkList::loadPreviousPage()
{
    if (totalItems_ <= 0)
        return;
    --page_;
    loadArtworkList();
}

void DialogKesvArtworkList::loadNextPage()
{
    if (totalItems_ <= 0)
        return;
    ++page_;
    loadArtworkList();
}

void DialogKesvArtworkList::loadLastPage()
{
    if (totalItems_ <= 0)
        return;
    page_ = lastPage();
    loadArtworkList();
}

int DialogKesvArtworkList::lastPage() const
{
    return int((qint64(totalItems_) + itemsPerPage_ - 1) / itemsPerPage_);
}

void DialogKesvArtworkList::loadArtworkList()
{
    // One request at a time: a newer query replaces the one still out, which goes with its list.
    delete running_;
    running_ = nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{
             toolButton_reload, toolButton_firstPage, toolButton_previousPage, toolButton_nextPage, toolButton_lastPage,
             comboBox_typeFilter, toolButton_openAsReference, tableView})
        control->setEnabled(false);
    fetching_ = std::make_unique<Kesv::ArtworkList>();
    fetching_->setPage(page_);
    fetching_->setItemsPerPage(itemsPerPage_);
    const int type = comboBox_typeFilter->currentData().toInt();
    if (type == 0) {
        for (int each : allTypes)
            fetching_->addTypeFilter(each);
    } else {
        fetching_->addTypeFilter(type);
    }
    fetching_->setHasUnreadAnnotations(button_hasUnreadFilter->isChecked());
    fetching_->setOrdering(comboBox_ordering->currentData().toInt());
    fetching_->setKeyword(lineEdit_titleFilter->text());
    auto* proxy = new KesvResourceListFetchProxy(fetching_.get(), this);
    running_ = proxy;
    connect(proxy, &KesvApiProxy::finished, this, &DialogKesvArtworkList::onArtworkListFetched);
    proxy->send();
    if (!proxy->reply()) {
        // No call went out (no service address): nothing will answer.
        delete running_;
        running_ = nullptr;
        toolButton_reload->setEnabled(true);
    }
}

void DialogKesvArtworkList::onArtworkListFetched(KesvApiError* error, KesvApiProxy* proxy)
{
    if (proxy != running_)
        return;
    proxy->deleteLater();
    running_ = nullptr;
    toolButton_reload->setEnabled(true);
    selectionModel_->clear();
    if (error) {
        // Everything else stays off until a reply arrives; Reload is the way out.
        error->showApiError(false);
        return;
    }
    artworks_ = *fetching_;
    fetching_.reset();
    fillRows();
    totalItems_ = artworks_.totalItems();
    const int last = lastPage();
    const int first = itemsPerPage_ * (page_ - 1) + 1;
    const int end = page_ < last ? page_ * itemsPerPage_ : totalItems_;
    label_currentPage->setText(QStringLiteral("%1-%2").arg(first).arg(end));
    label_value_totalItems->setText(QString::number(totalItems_));
    toolButton_firstPage->setEnabled(page_ > 1);
    toolButton_previousPage->setEnabled(page_ > 1);
    toolButton_nextPage->setEnabled(page_ < last);
    toolButton_lastPage->setEnabled(page_ < last);
    comboBox_typeFilter->setEnabled(typeFilterEnabled_);
    tableView->setEnabled(true);
    selectArtwork();
}

void DialogKesvArtworkList::fillRows()
{
    const AppContext& context = AppContext::instance();
    model_->clear();
    model_->setHorizontalHeaderLabels({context.cloudGalleryText(20), context.cloudGalleryText(21),
                                       context.cloudGalleryText(31), context.cloudGalleryText(30),
                                       context.cloudGalleryText(23), context.cloudGalleryText(25)});
    for (int i = 0; i < artworks_.items().size(); ++i) {
        const Kesv::Artwork& artwork = artworks_.items()[i];
        QList<QStandardItem*> row(columnCount);
        row[columnId] = cell(QString::number(artwork.id()));
        row[columnId]->setData(i, artworkRowRole);
        row[columnType] = cell(Kesv::artworkTypeDisplayText(artwork.type()));
        row[columnLocked] = cell(artwork.status() == Kesv::Artwork::lockedStatus ? context.cloudGalleryText(31) : QString());
        const int unread = artwork.annotation().requesterNumberOfUnreadAnnotations;
        row[columnUnread] = cell(unread > 0 ? QString::number(unread) : QString());
        row[columnTitle] = cell(artwork.title());
        row[columnUpdatedAt] =
            cell(artwork.updatedAt().isValid() ? artwork.updatedAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                               : QString());
        model_->appendRow(row);
    }
    tableView->hideColumn(columnId);
    tableView->resizeColumnsToContents();
}

void DialogKesvArtworkList::selectArtwork()
{
    const QModelIndex index = selectionModel_->currentIndex();
    selectedVersion_ = -1;
    const int row = index.isValid() ? model_->index(index.row(), columnId).data(artworkRowRole).toInt() : -1;
    if (row < 0 || row >= artworks_.items().size()) {
        current_ = Kesv::Artwork();
        toolButton_openAsReference->setEnabled(false);
        buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    current_ = artworks_.items()[row];
    toolButton_openAsReference->setEnabled(current_.type() == listedIllustrationType);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void DialogKesvArtworkList::onTitleFilterEditingFinished()
{
    if (lineEdit_titleFilter->text() == lastTitleFilter_)
        return;
    lastTitleFilter_ = lineEdit_titleFilter->text();
    loadFirstPage();
}

void DialogKesvArtworkList::openAsReference()
{
    if (current_.isNull() || current_.type() != listedIllustrationType)
        return;
    openAsReferenceChosen_ = true;
    QDialog::accept();
}

void DialogKesvArtworkList::accept()
{
    // Enter in the title field only finishes the filter.
    if (QApplication::focusWidget() == lineEdit_titleFilter)
        return;
    if (current_.isNull())
        return;
    QDialog::accept();
}
