#include "ui/kesv/list_paging.h"

#include <QAbstractButton>

int listPageCount(qint64 total, int perPage)
{
    if (perPage <= 0 || total <= 0)
        return 0;
    return int((total + perPage - 1) / perPage);
}

TPageRange listPageRange(int page, int perPage, int total)
{
    const int first = perPage * (page - 1) + 1;
    const int last = page < listPageCount(total, perPage) ? page * perPage : total;
    return {first, last};
}

int steppedPage(PageStep step, int page, int pages)
{
    switch (step) {
    case PageStep::first:
        return 1;
    case PageStep::previous:
        return page - 1;
    case PageStep::next:
        return page + 1;
    case PageStep::last:
        return pages;
    }
    return page;
}

void enablePageButtons(const PageButtons& buttons, int page, int pages)
{
    buttons[0]->setEnabled(page > 1);
    buttons[1]->setEnabled(page > 1);
    buttons[2]->setEnabled(page < pages);
    buttons[3]->setEnabled(page < pages);
}

void connectPageButtons(const PageButtons& buttons, QObject* context, const std::function<void(PageStep)>& onStep)
{
    constexpr std::array<PageStep, 4> steps{PageStep::first, PageStep::previous, PageStep::next, PageStep::last};
    for (size_t i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons[i], &QAbstractButton::clicked, context, [onStep, step = steps[i]] { onStep(step); });
}
