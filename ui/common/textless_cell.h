#pragma once

#include <functional>

class QModelIndex;
class QPainter;
class QStandardItem;
class QStyleOptionViewItem;

// Draws an item view cell as the view's style does (background, selection, focus and decoration) but
// without its text, which the calling delegate then draws its own way. The option is the delegate's,
// already filled by its initStyleOption; its text is cleared.
void drawTextlessCell(QPainter* painter, QStyleOptionViewItem& cell);

// For delegates of standard item models: the item at the index with its cell drawn textless from a
// copy of the option that fillCell (the delegate's initStyleOption) completes, the painter left saved
// for the caller to restore. Null, with nothing drawn and the painter untouched, when the index's
// model is no standard item model or holds no item there.
const QStandardItem* drawTextlessItemCell(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index,
                                          const std::function<void(QStyleOptionViewItem*)>& fillCell);
