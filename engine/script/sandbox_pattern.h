#pragma once

struct lua_State;

namespace tolv {

// Replaces string.find, string.match, string.gmatch and string.gsub (and string.gfind where the
// library has it) in the string table on top of the stack by matchers with Lua 5.1's pattern
// language and results whose work is charged to the sandbox's time budget and whose recursion is
// bounded ("pattern too complex"): the library's own matcher recurses once per pattern item and
// backtracks without ever looking at the clock.
void installSandboxPatterns(lua_State* state);

} // namespace tolv
