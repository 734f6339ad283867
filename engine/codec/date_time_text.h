#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// Seconds since 1970-01-01 00:00 UTC as local "YYYY-MM-DDThh:mm:ss"; empty when the platform cannot
// convert the moment to local time.
std::string formatDateTime(int64_t seconds);

} // namespace tolv
