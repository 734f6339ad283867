#pragma once

#include <cstdint>

namespace tolv {

// The vertical scroll bar of a list that an engine view draws, as the view sees it: the widget
// that owns the bar implements it, so the view never reaches the widget layer.
class IListScroll {
public:
    virtual ~IListScroll() = default;
    // The bar's position.
    virtual int32_t value() const = 0;
    // A list of rows of one height shown in a page of the given height: the bar scrolls from 0 to
    // what the page cannot show, a page or a row at a time.
    virtual void setScrollRange(int32_t rows, int32_t rowHeight, int32_t pageHeight) = 0;
};

} // namespace tolv
