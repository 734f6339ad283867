#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

class QAbstractButton;
class QObject;

// The service's lists come a page at a time; the dialogs that show them share how pages are counted,
// which items a page holds and where the four page buttons lead.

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
