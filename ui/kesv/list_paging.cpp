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

KesvPagedList::KesvPagedList(int itemsPerPage, QObject* parent) : QObject(parent), itemsPerPage_(itemsPerPage)
{
}

bool KesvPagedList::canFetchPrevious() const
{
    return itemsPerPage_ > 0 && totalItems_ > 0 && shownPage_ > 1;
}

bool KesvPagedList::canFetchNext() const
{
    return itemsPerPage_ > 0 && shownPage_ < pageCount();
}

bool KesvPagedList::first()
{
    return fetchPage(1);
}

bool KesvPagedList::previous()
{
    return canFetchPrevious() && fetchPage(shownPage_ - 1);
}

bool KesvPagedList::next()
{
    return canFetchNext() && fetchPage(shownPage_ + 1);
}

bool KesvPagedList::last()
{
    return canFetchNext() && fetchPage(pageCount());
}

bool KesvPagedList::step(PageStep step)
{
    switch (step) {
    case PageStep::first:
        return first();
    case PageStep::previous:
        return previous();
    case PageStep::next:
        return next();
    case PageStep::last:
        return last();
    }
    return false;
}

bool KesvPagedList::fetchPage(int page)
{
    requestedPage_ = page < 1 ? 1 : page;
    return refresh();
}

bool KesvPagedList::refresh()
{
    // Busy before the call goes, since a call may end before sending returns.
    const bool wasBusy = busy_;
    busy_ = true;
    const bool sent = sendPage(itemsPerPage_ > 0 ? requestedPage_ : 0);
    if (!sent) {
        requestedPage_ = shownPage_;
        busy_ = false;
    }
    if (busy_ != wasBusy)
        emit busyChanged(busy_);
    return sent;
}

void KesvPagedList::cancel()
{
    dropFetch();
    requestedPage_ = shownPage_;
    setBusy(false);
}

void KesvPagedList::enableButtons(const PageButtons& buttons) const
{
    const bool back = canFetchPrevious();
    const bool forward = canFetchNext();
    buttons[0]->setEnabled(back);
    buttons[1]->setEnabled(back);
    buttons[2]->setEnabled(forward);
    buttons[3]->setEnabled(forward);
}

void KesvPagedList::connectButtons(const PageButtons& buttons)
{
    constexpr std::array<PageStep, 4> steps{PageStep::first, PageStep::previous, PageStep::next, PageStep::last};
    for (size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QAbstractButton::clicked, this, [this, step = steps[i]] { this->step(step); });
}

void KesvPagedList::pageCame(int totalItems, bool announce)
{
    shownPage_ = requestedPage_;
    totalItems_ = totalItems;
    hasShownPage_ = true;
    setBusy(false);
    if (announce)
        emit pageShown();
}

void KesvPagedList::pageFailed(const KesvApiError& error)
{
    requestedPage_ = shownPage_;
    setBusy(false);
    emit failed(error);
}

void KesvPagedList::fetchDropped()
{
    requestedPage_ = shownPage_;
    setBusy(false);
}

void KesvPagedList::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}
