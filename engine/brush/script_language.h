#pragma once

#include <string>

namespace tolv {

// The locale name of the user-interface language ("en", "ja", "zh_Hans", ...) that brush scripts
// read; stored once at start-up, "en" until then.
void setScriptLanguage(const std::string& name);
const std::string& scriptLanguage();

} // namespace tolv
