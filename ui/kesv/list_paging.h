#pragma once

#include <QObject>
#include <QtGlobal>

#include "ui/kesv/kesv_api_error.h"

// The service's lists come a page at a time; the lists that show them share how pages are counted,
// which items a page holds and where the page moves lead.

enum class PageStep { first, previous, next, last };

// The 1-based numbers of the first and last item a page shows.
struct TPageRange {
    int first;
    int last;
};

// How many pages `total` items fill at `perPage` a page; none without a page size.
int listPageCount(qint64 total, int perPage);
// The items on `page`: whole pages before the last, which ends at `total`.
TPageRange listPageRange(int page, int perPage, int total);

// Where the lists part at the edges of their moves, each says which way it goes.
struct KesvPagingRules {
    // A refresh after a failed fetch asks again for the page that failed, not for the page shown.
    bool retryFailedPage = false;
    // Previous from a page past the first goes back even when that page came empty.
    bool backFromEmptyPage = false;
};

// A cloud list shown a page at a time: the page asked for last, the page shown and the total its reply
// gave, the moves between pages and the one fetch out. Only the reply of the latest move is shown: a
// move while a page is on its way drops it. A failure keeps the page shown. The records and the query
// are the list's own (KesvPagedListModel in list_fetch.h); a list without a page size comes whole, and
// its moves all fetch it again.
class KesvPagedList : public QObject {
    Q_OBJECT

public:
    explicit KesvPagedList(int itemsPerPage, QObject* parent = nullptr);

    void setRules(const KesvPagingRules& rules) { rules_ = rules; }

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
    // Whether a page lies before or after the one shown: none before a page with items came (unless the
    // rules go back from an empty page).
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
    // Where an aim counts from: the page asked for last (aims before a page came add up), or the page
    // shown (for a list whose queries rewind what was asked).
    enum class AimFrom { askedPage, shownPage };
    // The next refresh asks for the page `step` leads to, bounded as the moves are; nothing is asked
    // now. False, and nothing changes, when it leads nowhere. For the lists whose owners send the fetch.
    bool aim(PageStep step, AimFrom from = AimFrom::askedPage);
    // A page that came by the owner's own means, or that a reply names, is shown: `page` with
    // `totalItems`. The page asked for stays.
    void show(int page, int totalItems);
    // Asks again for the page the latest move asked for; after a failure, the page shown (or the one that
    // failed, as the rules say).
    bool refresh();
    // The next refresh asks for the first page; nothing is asked now, and the page shown stays.
    void rewind() { requestedPage_ = 1; }
    // Drops the fetch still out, whose end then reaches no one.
    void cancel();

    // A page past the first is shown: the first page is always reachable from it, even when it came
    // empty.
    bool pastFirstPage() const { return itemsPerPage_ > 0 && shownPage_ > 1; }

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
    // The ends of the fetch sendPage started, which shows the page sent even when the owner aimed
    // elsewhere since; a page may come without pageShown.
    void pageCame(int totalItems, bool announce = true);
    // The page asked for now is the one a fetch that ends with pageCame answers.
    void markSent() { sentPage_ = requestedPage_; }
    void pageFailed(const KesvApiError& error);
    void fetchDropped();

private:
    // The page `step` leads to from `from`; 0 when it leads nowhere.
    int stepTarget(PageStep step, int from) const;
    // A fetch that showed nothing takes its move back, but not an aim the owner made since.
    void takeBackMove();
    void setBusy(bool busy);

    int itemsPerPage_ = 0;
    KesvPagingRules rules_;
    int requestedPage_ = 1;
    int sentPage_ = 1;
    int shownPage_ = 1;
    int totalItems_ = 0;
    bool hasShownPage_ = false;
    bool busy_ = false;
};
