#pragma once

struct lua_State;

namespace tolv {

// The filter scripts' globals: the "FS_" constants and the 28 "fs_" functions, registered in their
// fixed order. Each function works on the run in progress of the program stored in the registry (the
// top of its image stack, unless it says otherwise), reads plain numbers held to finite bounds,
// reports its call and its end through the program's messages, and never raises a Lua error: rejected
// values, a depth it does not take or a call outside a run change nothing.
void registerFilterScriptGlobals(lua_State* state);

} // namespace tolv
