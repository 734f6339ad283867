#pragma once

#include <QObject>
#include <QtGlobal>

#include <array>
#include <functional>

#include "ui/kesv/kesv_api_error.h"

class QAbstractButton;

// The service's lists come a page at a time; the lists that show them share how pages are counted,
// which items a page holds, where the page moves lead and what the four page buttons offer.

enum class PageStep { first, previous, next, last };

// The first, previous, next and last page buttons, in that order.
using PageButtons = std::array<QAbstractButton*, 4>;

// The 1-based numbers of the first and last item a page shows.
struct TPageRange {
    int first;
    int last;
};

// How many pages `total` items fill at `perPage` a page; none without a page size.
int listPageCount(qint64 total, int perPage);
// The items on `page`: whole pages before the last, which ends at `total`.
TPageRange listPageRange(int page, int perPage, int total);
// The page a step leads to from `page` of `pages`. It is not clamped: the page a reply names is the
// one shown, and the buttons that lead outside are off.
int steppedPage(PageStep step, int page, int pages);
// Back while past the first page, forward while before the last.
void enablePageButtons(const PageButtons& buttons, int page, int pages);
// Each button's click goes to `onStep` with its step, for as long as `context` lives.
void connectPageButtons(const PageButtons& buttons, QObject* context, const std::function<void(PageStep)>& onStep);

// A cloud list shown a page at a time: the page asked for last, the page shown and the total its reply
// gave, the moves between pages and the one fetch out. Only the reply of the latest move is shown: a
// move while a page is on its way drops it. A failure keeps the page shown. The records and the query
// are the list's own (KesvPagedListModel in list_fetch.h); a list without a page size comes whole, and
// its moves all fetch it again.
class KesvPagedList : public QObject {
    Q_OBJECT

public:
    explicit KesvPagedList(int itemsPerPage, QObject* parent = nullptr);

    // 0 for a list that comes whole.
    int itemsPerPage() const { return itemsPerPage_; }
    // The page shown, or the first before one came. A page the reply names past the last stays shown:
    // only the moves from it are bounded.
    int page() const { return shownPage_; }
    // The page the latest move asked for; the shown one once it came.
    int requestedPage() const { return requestedPage_; }
    // The total of the last page shown; 0 before one came.
    int totalItems() const { return totalItems_; }
    bool hasShownPage() const { return hasShownPage_; }
    int pageCount() const { return listPageCount(totalItems_, itemsPerPage_); }
    // The items the page shown holds.
    TPageRange shownRange() const { return listPageRange(shownPage_, itemsPerPage_, totalItems_); }
    // Whether a page lies before or after the one shown: none before a page with items came.
    bool canFetchPrevious() const;
    bool canFetchNext() const;
    // A fetch is out.
    bool busy() const { return busy_; }

    // Each move asks for its page and is true when a call went out; a move that leads nowhere (previous
    // on the first page, next or last on the last) asks nothing. The first page is always asked for:
    // it is where a new query starts.
    bool first();
    bool previous();
    bool next();
    bool last();
    bool step(PageStep step);
    bool fetchPage(int page);
    // Asks again for the page the latest move asked for.
    bool refresh();
    // The next refresh asks for the first page; nothing is asked now, and the page shown stays.
    void rewind() { requestedPage_ = 1; }
    // Drops the fetch still out, whose end then reaches no one.
    void cancel();

    // Back while a page lies before, forward while one lies after.
    void enableButtons(const PageButtons& buttons) const;
    // Each button's click moves the list by its step, for as long as the list lives.
    void connectButtons(const PageButtons& buttons);

signals:
    // A reply replaced the page shown.
    void pageShown();
    // The fetch failed (the error's kind tells how); the page shown stays. The error lives while the
    // signal is delivered.
    void failed(const KesvApiError& error);
    void busyChanged(bool busy);

protected:
    // Sends the query for `page` (0 for a list that comes whole), dropping a fetch still out; false when
    // no call went out.
    virtual bool sendPage(int page) = 0;
    virtual void dropFetch() = 0;
    // The ends of the fetch sendPage started; a page may come without pageShown.
    void pageCame(int totalItems, bool announce = true);
    void pageFailed(const KesvApiError& error);
    void fetchDropped();

private:
    void setBusy(bool busy);

    int itemsPerPage_ = 0;
    int requestedPage_ = 1;
    int shownPage_ = 1;
    int totalItems_ = 0;
    bool hasShownPage_ = false;
    bool busy_ = false;
};
