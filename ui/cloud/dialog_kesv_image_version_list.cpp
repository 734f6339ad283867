#include "ui/cloud/dialog_kesv_image_version_list.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "app/app_context.h"
#include "ui/kesv/cloud_display_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr int versionsPerPage = 100;
// The item role of a row's version number.
constexpr int versionNumberRole = Qt::UserRole + 1;
const QString versionTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr Qt::Alignment numberAlignment = Qt::AlignRight | Qt::AlignVCenter;

enum class VersionTableColumn {
    applied,
    latestUpdate,
    number,
    parent,
    updatedOn,
    updatedBy,
    size,
    width,
    height,
    dpi,
    fileType,
    colorMode,
    status,
    isAuto,
    notes,
    count
};

enum class VersionTextSource { artworkInfo, cloudGallery };

// Each column's header text and width, in column order.
constexpr struct {
    VersionTextSource source;
    int textId;
    int width;
} versionTableColumns[] = {
    {VersionTextSource::artworkInfo, 1062, 40},  {VersionTextSource::artworkInfo, 1089, 160},
    {VersionTextSource::artworkInfo, 1080, 40},  {VersionTextSource::artworkInfo, 1064, 40},
    {VersionTextSource::cloudGallery, 25, 150},  {VersionTextSource::cloudGallery, 26, 120},
    {VersionTextSource::artworkInfo, 1088, 90},  {VersionTextSource::artworkInfo, 1085, 60},
    {VersionTextSource::artworkInfo, 1086, 60},  {VersionTextSource::artworkInfo, 1087, 60},
    {VersionTextSource::artworkInfo, 1081, 120}, {VersionTextSource::artworkInfo, 1082, 100},
    {VersionTextSource::artworkInfo, 1083, 80},  {VersionTextSource::artworkInfo, 1084, 40},
    {VersionTextSource::artworkInfo, 1065, 200},
};
static_assert(std::size(versionTableColumns) == size_t(VersionTableColumn::count));

enum class VersionListText { checkMark = 9500, switchColumns = 1091, versionName = 1093 };

QStandardItem* versionCell(const QString& text, Qt::Alignment alignment = {})
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (alignment != Qt::Alignment())
        item->setTextAlignment(alignment);
    return item;
}

QString versionCheckText(bool on)
{
    return on ? AppContext::instance().messageText(int(VersionListText::checkMark)) : QString();
}

// One table row of the version: what each column shows of it and of the image's applied version.
QList<QStandardItem*> versionTableRow(const Kesv::ImageVersion& version, const Kesv::ImageBase& image,
                                      const QDateTime& now)
{
    const Kesv::ImageVersion& applied = image.appliedVersion();
    const Kesv::ImageFile& source = version.sourceFile();
    const Kesv::User& creator = version.createdBy();
    const QString number = QString::number(version.versionNumber());
    QList<QStandardItem*> row(int(VersionTableColumn::count));
    const auto set = [&row](VersionTableColumn column, QStandardItem* item) { row[int(column)] = item; };
    set(VersionTableColumn::applied,
        versionCell(versionCheckText(!applied.isNull() && applied.versionNumber() == version.versionNumber())));
    set(VersionTableColumn::latestUpdate,
        versionCell(QStringLiteral("%1 (%2)").arg(
            AppContext::instance().artworkInfoText(int(VersionListText::versionName)).arg(number),
            relativeDateText(version.createdAt(), now))));
    set(VersionTableColumn::number, versionCell(number, numberAlignment));
    row[int(VersionTableColumn::number)]->setData(version.versionNumber(), versionNumberRole);
    const int parent = version.parentVersionNumber();
    set(VersionTableColumn::parent, versionCell(parent >= 1 ? QString::number(parent) : QString(), numberAlignment));
    set(VersionTableColumn::updatedOn, versionCell(version.createdAt().toLocalTime().toString(versionTimeFormat)));
    set(VersionTableColumn::updatedBy, versionCell(creator.isNull() ? QString() : creator.name()));
    set(VersionTableColumn::size,
        versionCell(byteSizeText(quint64(std::max<qint64>(source.size(), 0))), numberAlignment));
    set(VersionTableColumn::width, versionCell(QString::number(source.width()), numberAlignment));
    set(VersionTableColumn::height, versionCell(QString::number(source.height()), numberAlignment));
    set(VersionTableColumn::dpi, versionCell(QString::number(source.dpi()), numberAlignment));
    set(VersionTableColumn::fileType, versionCell(Kesv::contentTypeDisplayText(source.contentType())));
    set(VersionTableColumn::colorMode, versionCell(Kesv::colorModeDisplayText(source.colorMode())));
    set(VersionTableColumn::status, versionCell(Kesv::versionStatusDisplayText(version.status())));
    set(VersionTableColumn::isAuto, versionCell(versionCheckText(version.isAuto())));
    set(VersionTableColumn::notes, versionCell(version.comment()));
    return row;
}

} // namespace

DialogKesvImageVersionList::DialogKesvImageVersionList(Kesv::ImageBase* image, QWidget* parent)
    : QDialog(parent), image_(image)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvImageVersionList"));
    setModal(true);
    AppContext::removeHelpButton(this);
    setWindowTitle(image_ ? image_->displayTitle() : QString());
    resize(720, 480);
    model_ = new QStandardItemModel(this);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->verticalHeader()->hide();
    tableView->setModel(model_);
    const auto pageButton = [this](const char* name, int tipId) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(AppContext::instance().cloudGalleryText(tipId));
        button->setToolTip(button->text());
        button->setEnabled(false);
        return button;
    };
    button_firstPage = pageButton("button_firstPage", 2);
    button_prevPage = pageButton("button_prevPage", 3);
    label_page = new QLabel(this);
    label_page->setObjectName(QStringLiteral("label_page"));
    button_nextPage = pageButton("button_nextPage", 4);
    button_lastPage = pageButton("button_lastPage", 5);
    button_tableViewFullColumn = new QToolButton(this);
    button_tableViewFullColumn->setObjectName(QStringLiteral("button_tableViewFullColumn"));
    button_tableViewFullColumn->setCheckable(true);
    button_tableViewFullColumn->setText(AppContext::instance().artworkInfoText(int(VersionListText::switchColumns)));
    button_tableViewFullColumn->setToolTip(button_tableViewFullColumn->text());
    auto* paging = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{button_firstPage, button_prevPage, label_page,
                                                           button_nextPage, button_lastPage})
        paging->addWidget(widget);
    paging->addStretch(1);
    paging->addWidget(button_tableViewFullColumn);
    button_openVersion = new QPushButton(context.artworkInfoText(1059), this);
    button_openVersion->setObjectName(QStringLiteral("button_openVersion"));
    button_openAsReference = new QPushButton(context.messageText(9648), this);
    button_openAsReference->setObjectName(QStringLiteral("button_openAsReference"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(button_openAsReference, QDialogButtonBox::ActionRole);
    buttons->addButton(button_openVersion, QDialogButtonBox::ActionRole);
    buttons->addButton(context.artworkInfoText(1006), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paging);
    layout->addWidget(tableView, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(button_openVersion, &QPushButton::clicked, this, &DialogKesvImageVersionList::openVersion);
    connect(button_openAsReference, &QPushButton::clicked, this, &DialogKesvImageVersionList::openAsReference);
    connect(tableView, &QTableView::doubleClicked, this, &DialogKesvImageVersionList::openVersion);
    connect(tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DialogKesvImageVersionList::selectVersion);
    connect(button_firstPage, &QToolButton::clicked, this, &DialogKesvImageVersionList::onFirstPageClicked);
    connect(button_prevPage, &QToolButton::clicked, this, &DialogKesvImageVersionList::onPrevPageClicked);
    connect(button_nextPage, &QToolButton::clicked, this, &DialogKesvImageVersionList::onNextPageClicked);
    connect(button_lastPage, &QToolButton::clicked, this, &DialogKesvImageVersionList::onLastPageClicked);
    connect(button_tableViewFullColumn, &QToolButton::toggled, this,
            &DialogKesvImageVersionList::tableViewFullColumnButtonToggled);
    selectVersion();
}

DialogKesvImageVersionList::~DialogKesvImageVersionList()
{
    // The call goes before the list it fills.
    delete running_;
}

void DialogKesvImageVersionList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    loadImageVersionList();
}

int DialogKesvImageVersionList::pageCount() const
{
    return (versionCount_ + versionsPerPage - 1) / versionsPerPage;
}

void DialogKesvImageVersionList::loadImageVersionList()
{
    if (!image_)
        return;
    delete running_;
    running_ = nullptr;
    for (QToolButton* button : {button_firstPage, button_prevPage, button_nextPage, button_lastPage})
        button->setEnabled(false);
    versions_ = std::make_unique<Kesv::ImageVersionList>(*image_);
    versions_->setPage(requestedPage_);
    versions_->setItemsPerPage(versionsPerPage);
    auto* proxy = new KesvResourceListFetchProxy(versions_.get(), this);
    running_ = proxy;
    connect(proxy, &KesvApiProxy::finished, this, &DialogKesvImageVersionList::onVersionListFetchFinished);
    proxy->send();
}

void DialogKesvImageVersionList::onVersionListFetchFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (proxy != running_)
        return;
    running_ = nullptr;
    proxy->deleteLater();
    if (error) {
        error->showApiError(false);
        return;
    }
    model_->clear();
    for (int column = 0; column < int(VersionTableColumn::count); ++column) {
        const auto& spec = versionTableColumns[column];
        const AppContext& context = AppContext::instance();
        model_->setHorizontalHeaderItem(column,
                                        new QStandardItem(spec.source == VersionTextSource::artworkInfo
                                                              ? context.artworkInfoText(spec.textId)
                                                              : context.cloudGalleryText(spec.textId)));
        tableView->setColumnWidth(column, spec.width);
    }
    versionCount_ = versions_->totalItems();
    currentPage_ = requestedPage_;
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTime();
    int currentRow = 0;
    for (const Kesv::ImageVersion& version : std::as_const(*versions_)) {
        if (version.versionNumber() == currentVersionNumber_) {
            currentRow = model_->rowCount();
            currentVersionNumber_ = -1;
        }
        model_->appendRow(versionTableRow(version, *image_, now));
    }
    tableView->resizeColumnsToContents();
    updatePaging();
    tableViewFullColumnButtonToggled();
    // Selecting the row runs selectVersion, which remembers its version again; an empty page selects nothing.
    tableView->selectionModel()->setCurrentIndex(model_->index(currentRow, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Current
                                                     | QItemSelectionModel::Rows);
    selectVersion();
}

void DialogKesvImageVersionList::updatePaging()
{
    const int pages = pageCount();
    if (versionCount_ == 0) {
        label_page->setText(QStringLiteral("0-0 / 0"));
    } else {
        const int first = currentPage_ * versionsPerPage - (versionsPerPage - 1);
        const int last = currentPage_ < pages ? currentPage_ * versionsPerPage : versionCount_;
        label_page->setText(QStringLiteral("%1-%2 / %3").arg(first).arg(last).arg(versionCount_));
    }
    button_firstPage->setEnabled(currentPage_ > 1);
    button_prevPage->setEnabled(currentPage_ > 1);
    button_nextPage->setEnabled(currentPage_ < pages);
    button_lastPage->setEnabled(currentPage_ < pages);
}

void DialogKesvImageVersionList::tableViewFullColumnButtonToggled()
{
    const bool full = button_tableViewFullColumn->isChecked();
    for (int column = int(VersionTableColumn::latestUpdate); column < int(VersionTableColumn::count); ++column)
        tableView->setColumnHidden(column, full == (column == int(VersionTableColumn::latestUpdate)));
}

void DialogKesvImageVersionList::onFirstPageClicked()
{
    requestedPage_ = 1;
    loadImageVersionList();
}

void DialogKesvImageVersionList::onPrevPageClicked()
{
    if (versionCount_ <= 0)
        return;
    requestedPage_ = currentPage_ - 1;
    loadImageVersionList();
}

void DialogKesvImageVersionList::onNextPageClicked()
{
    if (versionCount_ <= 0)
        return;
    requestedPage_ = currentPage_ + 1;
    loadImageVersionList();
}

void DialogKesvImageVersionList::onLastPageClicked()
{
    if (versionCount_ <= 0)
        return;
    requestedPage_ = pageCount();
    loadImageVersionList();
}

void DialogKesvImageVersionList::selectVersion()
{
    const QModelIndex current = tableView->selectionModel()->currentIndex();
    const int selected = current.isValid()
        ? model_->index(current.row(), int(VersionTableColumn::number)).data(versionNumberRole).toInt()
        : -1;
    // An empty page keeps the remembered version, so that a later page holding it selects it again.
    if (selected > 0)
        currentVersionNumber_ = selected;
    const bool chosen = selected > 0;
    button_openVersion->setEnabled(chosen);
    button_openAsReference->setEnabled(chosen);
}

void DialogKesvImageVersionList::openVersion()
{
    if (!button_openVersion->isEnabled())
        return;
    openAsReference_ = false;
    accept();
}

void DialogKesvImageVersionList::openAsReference()
{
    if (!button_openAsReference->isEnabled())
        return;
    openAsReference_ = true;
    accept();
}
