/*
 * Turns page moves into fetches that a derived list sends through sendPage, and settles the state
 * when they end. A move is resolved against the known total, stored as the requested page and
 * marked as sent; the end of the fetch then either makes the sent page the shown one or takes the
 * request back. Requested, sent and shown pages are separate, so an aim made during a fetch
 * survives its end.
 */
#include "ui/kesv/list_paging.h"

int listPageCount(qint64 total, int perPage)
{
    if (perPage <= 0 || total <= 0)
        return 0;
    // Rounds up: 41 items at 20 a page give (41 + 19) / 20 = 3.
    return int((total + perPage - 1) / perPage);
}

TPageRange listPageRange(int page, int perPage, int total)
{
    const int first = perPage * (page - 1) + 1;
    // Page 3 of 41 items at 20 holds 41 to 41; an empty list gives 1 to 0.
    const int last = page < listPageCount(total, perPage) ? page * perPage : total;
    return {first, last};
}

KesvPagedList::KesvPagedList(int itemsPerPage, QObject* parent) : QObject(parent), itemsPerPage_(itemsPerPage)
{
}

int KesvPagedList::stepTarget(PageStep step, int from) const
{
    switch (step) {
    case PageStep::first:
        return 1;
    case PageStep::previous:
        return itemsPerPage_ > 0 && (totalItems_ > 0 || rules_.backFromEmptyPage) && from > 1 ? from - 1 : 0;
    case PageStep::next:
        return from < pageCount() ? from + 1 : 0;
    case PageStep::last:
        return from < pageCount() ? pageCount() : 0;
    }
    return 0;
}

bool KesvPagedList::canFetchPrevious() const
{
    return stepTarget(PageStep::previous, shownPage_) > 0;
}

bool KesvPagedList::canFetchNext() const
{
    return stepTarget(PageStep::next, shownPage_) > 0;
}

bool KesvPagedList::first()
{
    return step(PageStep::first);
}

bool KesvPagedList::previous()
{
    return step(PageStep::previous);
}

bool KesvPagedList::next()
{
    return step(PageStep::next);
}

bool KesvPagedList::last()
{
    return step(PageStep::last);
}

bool KesvPagedList::step(PageStep step)
{
    // Counts from the shown page, so two quick nexts from page 2 both ask for page 3.
    const int page = stepTarget(step, shownPage_);
    return page > 0 && fetchPage(page);
}

bool KesvPagedList::aim(PageStep step, AimFrom from)
{
    const int page = stepTarget(step, from == AimFrom::askedPage ? requestedPage_ : shownPage_);
    if (page <= 0)
        return false;
    requestedPage_ = page;
    return true;
}

void KesvPagedList::show(int page, int totalItems)
{
    shownPage_ = page < 1 ? 1 : page;
    totalItems_ = totalItems;
    hasShownPage_ = true;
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
    // Must precede the send, as pageCame may run inside it and reads the sent page.
    markSent();
    const bool sent = sendPage(itemsPerPage_ > 0 ? requestedPage_ : 0);
    if (!sent) {
        takeBackMove();
        busy_ = false;
    }
    if (busy_ != wasBusy)
        emit busyChanged(busy_);
    return sent;
}

void KesvPagedList::cancel()
{
    dropFetch();
    takeBackMove();
    setBusy(false);
}

void KesvPagedList::pageCame(int totalItems, bool announce)
{
    shownPage_ = sentPage_;
    totalItems_ = totalItems;
    hasShownPage_ = true;
    setBusy(false);
    if (announce)
        emit pageShown();
}

void KesvPagedList::pageFailed(const KesvApiError& error)
{
    if (!rules_.retryFailedPage)
        takeBackMove();
    setBusy(false);
    emit failed(error);
}

void KesvPagedList::fetchDropped()
{
    takeBackMove();
    setBusy(false);
}

void KesvPagedList::takeBackMove()
{
    // With page 2 shown and 3 sent, a request still at 3 returns to 2, but one since aimed at 4
    // stays.
    if (requestedPage_ == sentPage_)
        requestedPage_ = shownPage_;
}

void KesvPagedList::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}
