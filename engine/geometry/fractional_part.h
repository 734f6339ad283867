#pragma once

#include <cmath>

namespace tolv {

// x minus x truncated towards zero: negative for a negative non-integral x.
inline double fractionalPart(double x)
{
    return x - std::trunc(x);
}

} // namespace tolv
