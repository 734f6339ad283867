/*
 * Moves the current page within the project by sending the complete new order of page ids.
 * moveCurrentItem takes the ids from the list, movedPageOrder works out the new order, and
 * reorderItem sends it and reloads the project, so the grid changes only after success.
 * enableMovesByPlace keeps the buttons in line with the moves that are possible.
 */
#include "ui/project/dialog_project.h"

#include <QItemSelectionModel>
#include <QToolButton>

#include "app/app_context.h"
#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

namespace {

constexpr int reorderingText = 102;

} // namespace

QList<qint64> DialogProject::pageIds() const
{
    QList<qint64> ids;
    if (!items_)
        return ids;
    for (int i = 0; i < items_->itemCount(); ++i)
        ids.append(items_->bookItemAt(i).id());
    return ids;
}

// With ids 7, 8, 9 and current 9, forward gives 7, 9, 8 and toFirst gives 9, 7, 8. An empty result
// means no move, which moveCurrentItem drops; the context menu relies on this, as it does not look
// at the page's place.
QList<qint64> DialogProject::movedPageOrder(const QList<qint64>& ids, qint64 current, PageMove move)
{
    const qsizetype at = ids.indexOf(current);
    if (at < 0)
        return {};
    QList<qint64> order = ids;
    switch (move) {
    case PageMove::toFirst:
        order.move(at, 0);
        break;
    case PageMove::toLast:
        order.move(at, order.size() - 1);
        break;
    // The first page has none before it to swap with, the last none after it: such a move has no order.
    case PageMove::forward:
        if (at == 0)
            return {};
        order.swapItemsAt(at, at - 1);
        break;
    case PageMove::behind:
        if (at == order.size() - 1)
            return {};
        order.swapItemsAt(at, at + 1);
        break;
    }
    return order;
}

void DialogProject::moveCurrentItem(PageMove move)
{
    const Kesv::BookItemBase* item = currentItem();
    if (!project_ || !item)
        return;
    const QList<qint64> order = movedPageOrder(pageIds(), item->id(), move);
    if (!order.isEmpty())
        reorderItem(order);
}

void DialogProject::reorderItem(const QList<qint64>& ids, bool later)
{
    if (!project_)
        return;
    std::unique_ptr<Kesv::IImageItemList> list = Kesv::newItemList(*project_);
    if (!list)
        return;
    KesvImageItemListReorderProxy proxy(list.get(), ids);
    // Any result but 1 leaves the shown order as it is.
    if (proxy.runProxyWithDialog(AppContext::instance().comicProjectText(reorderingText)) != 1)
        return;
    if (later)
        loadProjectLater();
    else
        loadProject();
}

void DialogProject::enableMovesByPlace(bool reorder)
{
    const QList<qint64> ids = pageIds();
    const Kesv::BookItemBase* item = currentItem();
    // With no current page this is -1, which turns both single steps off. Of three pages, place 0
    // allows only next, place 2 only previous.
    const qsizetype at = item ? ids.indexOf(item->id()) : -1;
    buttonReorderFirst->setEnabled(reorder);
    buttonReorderLast->setEnabled(reorder);
    buttonReorderPrev->setEnabled(reorder && at > 0);
    buttonReorderNext->setEnabled(reorder && at >= 0 && at < ids.size() - 1);
}
