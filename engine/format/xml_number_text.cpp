/*
 * Chooses integer or decimal text for a double, with a range test ahead of the cast because
 * converting a value an int cannot hold is undefined.
 */
#include "engine/format/xml_number_text.h"

#include <cmath>

#include "engine/base/number_text.h"

namespace tolv {

std::string numberText(double value)
{
    if (std::trunc(value) == value && value >= -2147483648.0 && value <= 2147483647.0)
        return intToString(int(value));
    return doubleToString(value, 3);
}

} // namespace tolv
