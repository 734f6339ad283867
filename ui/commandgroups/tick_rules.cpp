/*
 * Works out the pacing of selection redraws and the scroll step of an auto-scroll tick, keeping no
 * state.
 */
#include "ui/commandgroups/tick_rules.h"

int64_t selectionAnimationSpacing(int64_t d)
{
    if (d > 300)
        return 1500;
    if (d > 200)
        return 1000;
    if (d > 100)
        return 500;
    return 150;
}

namespace {

int32_t autoScrollAxis(int32_t p, int32_t size)
{
    constexpr int32_t step = 30;
    // With size 100, positions from 98 up give 30 and those up to 2 give -30.
    if (p >= size - 2)
        return step;
    if (p <= 2)
        return -step;
    return 0;
}

} // namespace

TAutoScrollStep autoScrollStep(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return TAutoScrollStep{autoScrollAxis(x, w), autoScrollAxis(y, h)};
}
