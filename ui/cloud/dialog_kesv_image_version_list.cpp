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

#include "app/app_context.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_version_list.h"

namespace {

constexpr int versionsPerPage = 100;
// The item role of a row's version number.
constexpr int versionNumberRole = Qt::UserRole + 1;
enum VersionColumn { versionColumnNumber, versionColumnCreatedAt, versionColumnStatus, versionColumnComment };

QStandardItem* versionCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

DialogKesvImageVersionList::DialogKesvImageVersionList(Kesv::ImageBase* image, QWidget* parent)
    : QDialog(parent)
    , image_(image)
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
    button_prevPage = new QToolButton(this);
    button_prevPage->setText(context.cloudGalleryText(3));
    button_nextPage = new QToolButton(this);
    button_nextPage->setText(context.cloudGalleryText(4));
    label_page = new QLabel(this);
    auto* paging = new QHBoxLayout;
    paging->addWidget(button_prevPage);
    paging->addWidget(label_page);
    paging->addWidget(button_nextPage);
    paging->addStretch(1);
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
    connect(button_prevPage, &QToolButton::clicked, this, [this] {
        --requestedPage_;
        loadImageVersionList();
    });
    connect(button_nextPage, &QToolButton::clicked, this, [this] {
        ++requestedPage_;
        loadImageVersionList();
    });
    button_prevPage->setEnabled(false);
    button_nextPage->setEnabled(false);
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
    button_prevPage->setEnabled(false);
    button_nextPage->setEnabled(false);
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
    const AppContext& context = AppContext::instance();
    model_->clear();
    model_->setHorizontalHeaderLabels({context.artworkInfoText(1080), context.cloudGalleryText(25),
                                       context.artworkInfoText(1083), context.artworkInfoText(1065)});
    // The status names by status from 1: uploading, uploaded (still being prepared), rejected, ready.
    constexpr int statusTexts[] = {1600, 1601, 1603, 1602};
    for (const Kesv::ImageVersion& version : std::as_const(*versions_)) {
        QList<QStandardItem*> row(4);
        row[versionColumnNumber] = versionCell(QString::number(version.versionNumber()));
        row[versionColumnNumber]->setData(version.versionNumber(), versionNumberRole);
        row[versionColumnCreatedAt] = versionCell(
            version.createdAt().isValid() ? version.createdAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                          : QString());
        const int status = version.status();
        row[versionColumnStatus] =
            versionCell(status >= 1 && status <= 4 ? context.messageText(statusTexts[status - 1]) : QString());
        row[versionColumnComment] = versionCell(version.comment());
        model_->appendRow(row);
    }
    tableView->resizeColumnsToContents();
    versionCount_ = versions_->totalItems();
    const int pages = pageCount();
    label_page->setText(QStringLiteral("%1/%2").arg(pages > 0 ? requestedPage_ : 0).arg(pages));
    button_prevPage->setEnabled(requestedPage_ > 1);
    button_nextPage->setEnabled(requestedPage_ < pages);
    selectVersion();
}

void DialogKesvImageVersionList::selectVersion()
{
    const QModelIndex current = tableView->selectionModel()->currentIndex();
    currentVersionNumber_ =
        current.isValid() ? model_->index(current.row(), versionColumnNumber).data(versionNumberRole).toInt() : -1;
    const bool chosen = currentVersionNumber_ > 0;
    button_openVersion->setEnabled(chosen);
    button_openAsReference->setEnabled(chosen);
}

void DialogKesvImageVersionList::openVersion()
{
    if (currentVersionNumber_ <= 0)
        return;
    openAsReference_ = false;
    accept();
}

void DialogKesvImageVersionList::openAsReference()
{
    if (currentVersionNumber_ <= 0)
        return;
    openAsReference_ = true;
    accept();
}
