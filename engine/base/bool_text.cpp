/*
 * Converts booleans to and from exact text; stringToBool is parseBool with false as default, so
 * unknown text gives false.
 */
#include "engine/base/bool_text.h"

namespace tolv {

std::string boolToString(bool flag)
{
    return flag ? "true" : "false";
}

bool parseBool(const std::string& text, bool defaultValue)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return defaultValue;
}

bool stringToBool(const std::string& text)
{
    return parseBool(text, false);
}

} // namespace tolv
