/*
 * Formats a moment through the C library's local time conversion, so the same input gives
 * different text under different time zone settings.
 */
#include "engine/codec/date_time_text.h"

#include <cstdio>
#include <ctime>

namespace tolv {

std::string formatDateTime(int64_t seconds)
{
    const std::time_t moment = std::time_t(seconds);
    std::tm local{};
    // Rejects a value that time_t cannot hold unchanged.
    if (int64_t(moment) != seconds || !::localtime_r(&moment, &local))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace tolv
