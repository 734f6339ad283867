#include "engine/image/dither.h"

namespace tolv {

TDither::TDither()
{
    pattern.build(CHalftonePattern::modeCircle, frequency, resolution);
}

bool TDither::isSet(int32_t x, int32_t y, int32_t value) const
{
    uint8_t bit = 0;
    pattern.sample(bit, x, y, value);
    return (bit & 1) != 0;
}

} // namespace tolv
