#pragma once

class QPainter;
class QStyleOptionViewItem;

// Draws an item view cell as the view's style does (background, selection, focus and decoration) but
// without its text, which the calling delegate then draws its own way. The option is the delegate's,
// already filled by its initStyleOption; its text is cleared.
void drawTextlessCell(QPainter* painter, QStyleOptionViewItem& cell);
