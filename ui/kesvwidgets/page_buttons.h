#pragma once

#include <array>
#include <functional>

#include "ui/kesv/list_paging.h"

class QAbstractButton;

// The first, previous, next and last page buttons of a paged cloud list, in that order.
using PageButtons = std::array<QAbstractButton*, 4>;

// Back while past the first page, forward while a page lies after the one shown.
void enablePageButtons(const KesvPagedList& list, const PageButtons& buttons);
// Each button's click moves the list by its step, for as long as the list lives; or goes to `onStep`, for
// an owner that aims the list and sends the fetch itself.
void connectPageButtons(KesvPagedList& list, const PageButtons& buttons,
                        const std::function<void(PageStep)>& onStep = {});
