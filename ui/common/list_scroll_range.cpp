#include "ui/common/list_scroll_range.h"

#include <QScrollBar>

#include <algorithm>

void setListScrollRange(QScrollBar* bar, int32_t rows, int32_t rowHeight, int32_t pageHeight)
{
    if (!bar)
        return;
    const int64_t content = int64_t(rows) * rowHeight;
    bar->setMaximum(int32_t(std::clamp<int64_t>(content - pageHeight, 0, INT32_MAX)));
    bar->setMinimum(0);
    bar->setPageStep(pageHeight);
    bar->setSingleStep(rowHeight);
}

int32_t scrollBarValue(const QScrollBar* bar)
{
    return bar ? bar->value() : 0;
}
