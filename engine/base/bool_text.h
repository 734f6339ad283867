#pragma once

#include <string>

namespace tolv {

// The text forms of booleans in the engine's XML and settings files: exactly "true" and "false".
std::string boolToString(bool flag);
// Any other text, including other letter cases, gives the default.
bool parseBool(const std::string& text, bool defaultValue);
bool stringToBool(const std::string& text);

} // namespace tolv
