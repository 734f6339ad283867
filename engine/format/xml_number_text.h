#pragma once

#include <string>

namespace tolv {

// Object geometry as the object list writes it: an integral value as plain decimal, any other
// value with at most three decimals.
std::string numberText(double value);

} // namespace tolv
