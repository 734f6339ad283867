/*
 * Holds a brush's tip images and decides which one a lookup gets and how large it is beside the
 * others. The indexed, stepping and random lookups reduce their number by tipCount and pass it to
 * getTip, which settles on a filled slot and takes its relative size from tipScale. The stepping
 * lookup alone changes state, through sequence_.
 */
#include "engine/paint/brush_tip_set.h"

#include <algorithm>

#include "engine/base/random.h"

namespace tolv {

TBrushTipSet::TBrushTipSet()
{
    slots_[0] = std::make_unique<TBrushTip>();
}

void TBrushTipSet::clearExtraTips()
{
    for (int32_t i = 1; i < kSlots; ++i)
        slots_[i].reset();
}

bool TBrushTipSet::setTip(const CImage32* image, int32_t index)
{
    if (index < 0 || index >= kSlots)
        return false;
    slots_[index] = std::make_unique<TBrushTip>();
    return slots_[index]->build(image);
}

int32_t TBrushTipSet::tipCount() const
{
    return int32_t(std::count_if(std::begin(slots_), std::end(slots_), [](const auto& t) { return t != nullptr; }));
}

double TBrushTipSet::tipScale(int32_t index) const
{
    if (index < 0 || index >= kSlots || !slots_[index])
        return 1.0;
    // Starting at 1 keeps the divisor above zero even if no tip has a size. With tips of 40 x 20
    // and 10 x 80 the scales are 0.5 and 1.
    int32_t largest = 1;
    for (const auto& t : slots_)
        if (t)
            largest = std::max(largest, std::max(t->width, t->height));
    const TBrushTip& tip = *slots_[index];
    return double(std::max(tip.width, tip.height)) / double(largest);
}

const TBrushTip* TBrushTipSet::getTip(int32_t index, double& scale) const
{
    if (index < 0 || index >= kSlots)
        index = 0;
    if (!slots_[index])
        index = 0;
    scale = tipScale(index);
    return slots_[index].get();
}

const TBrushTip* TBrushTipSet::tipAt(int32_t index, double& scale) const
{
    const int32_t n = tipCount();
    // A negative index keeps its sign under %, and getTip then reads slot 0.
    return getTip(n > 0 ? index % n : 0, scale);
}

const TBrushTip* TBrushTipSet::nextTip(double& scale)
{
    const int32_t n = tipCount();
    const TBrushTip* tip = getTip(n > 0 ? sequence_ % n : 0, scale);
    // Wraps by hand, as incrementing INT32_MAX would overflow.
    sequence_ = sequence_ == INT32_MAX ? 0 : sequence_ + 1;
    return tip;
}

const TBrushTip* TBrushTipSet::randomTip(double& scale) const
{
    const int32_t n = tipCount();
    return getTip(n > 0 ? randomValue() % n : 0, scale);
}

} // namespace tolv
