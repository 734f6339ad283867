#pragma once

#include <string>

namespace tolv {

// The user's brush-script folder, set once from the settings paths at start-up; empty until then
// (bare script names then resolve only to the built-in scripts).
void setBrushScriptFolder(const std::u16string& folder);
const std::u16string& brushScriptFolder();

} // namespace tolv
