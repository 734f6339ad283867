#pragma once

#include <cstdint>

namespace tolv {

// The part of a scroll bar that the view drives and reads. The canvas window's scroll bars
// implement it, so that the engine couples to them without depending on any widget library.
class CViewSlider {
public:
    virtual ~CViewSlider() = default;
    virtual void setRange(int32_t minimum, int32_t maximum) = 0;
    virtual int32_t maximum() const = 0;
    virtual void setPageStep(int32_t step) = 0;
    virtual int32_t value() const = 0;
    virtual void setValue(int32_t value) = 0;
};

} // namespace tolv
