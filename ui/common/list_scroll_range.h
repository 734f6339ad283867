#pragma once

#include <cstdint>

#include "engine/uiview/list_scroll.h"

class QScrollBar;

// The scroll bar of a list of rows of one height in a page: from 0 to what the page cannot show,
// a page or a row at a time.
void setListScrollRange(QScrollBar* bar, int32_t rows, int32_t rowHeight, int32_t pageHeight);
int32_t scrollBarValue(const QScrollBar* bar);

// A list widget's scroll bar as its engine view sees it.
class ListScrollBarLink : public tolv::IListScroll {
public:
    explicit ListScrollBarLink(QScrollBar* bar) : bar_(bar) {}

    int32_t value() const override { return scrollBarValue(bar_); }
    void setScrollRange(int32_t rows, int32_t rowHeight, int32_t pageHeight) override
    {
        setListScrollRange(bar_, rows, rowHeight, pageHeight);
    }

private:
    QScrollBar* bar_;
};
