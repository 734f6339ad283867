/*
 * Clones the book it is given, sends one fetch for that clone's item list and, when the answer
 * arrives, adds one label per item to the list widget. The running call sits in a single pointer
 * that the finish handler clears and the destructor deletes. A separate free function brings a
 * given widget to the front.
 */
#include "ui/cloud/dialog_kesv_book_view.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

DialogKesvBookView::DialogKesvBookView(const Kesv::ImageContainerBase& book, QWidget* parent)
    : QDialog(parent)
    , book_(book.clone())
    , items_(Kesv::newItemList(*book_))
{
    setObjectName(QStringLiteral("DialogKesvBookView"));
    setAttribute(Qt::WA_DeleteOnClose);
    AppContext::removeHelpButton(this);
    setWindowTitle(book_->displayTitle());
    resize(480, 640);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listWidget);
    // Without an item list there is nothing to fetch, so the dialog shows the title over an empty
    // list.
    if (!items_)
        return;
    auto* proxy = new KesvResourceListFetchProxy(&items_->resourceList(), this);
    running_ = proxy;
    connect(proxy, &KesvApiProxy::finished, this, &DialogKesvBookView::onItemsFetched);
    proxy->send();
}

DialogKesvBookView::~DialogKesvBookView()
{
    // The call goes before the list it fills.
    delete running_;
}

void DialogKesvBookView::onItemsFetched(KesvApiError* error, KesvApiProxy* proxy)
{
    if (proxy != running_)
        return;
    // Cleared first, so the destructor cannot delete the proxy again; deleteLater is needed
    // because the proxy is still emitting this signal.
    running_ = nullptr;
    proxy->deleteLater();
    if (error) {
        error->showApiError(false);
        return;
    }
    for (int i = 0; i < items_->itemCount(); ++i)
        listWidget->addItem(items_->bookItemAt(i).itemLabel());
}

void bringWidgetToFront(QWidget* widget)
{
    if (!widget)
        return;
    widget->show();
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->raise();
    widget->activateWindow();
}
