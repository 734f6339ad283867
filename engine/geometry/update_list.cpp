/*
 * Fills a fixed array in push order; clear resets only the count, so entries from count_ on may be
 * old and stay unread.
 */
#include "engine/geometry/update_list.h"

namespace tolv {

void CUpdateList::push(CImage32* image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (count_ >= kCapacity)
        return;
    entries_[size_t(count_)] = TUpdateEntry{image, TRect(x, y, w, h)};
    ++count_;
}

TRect CUpdateList::unionOfRects() const
{
    TRect all;
    for (int32_t i = 0; i < count_; ++i)
        all.unite(entries_[size_t(i)].rect);
    return all;
}

} // namespace tolv
