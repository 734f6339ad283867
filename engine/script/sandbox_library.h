#pragma once

struct lua_State;

namespace tolv {

// Removes from a state with the base, string, table and math libraries open what a script from
// outside must not reach (files, other chunks, environments, bytecode, output) and puts bounded
// functions in place of those whose C work a script could make unbounded: string.rep, unpack,
// table.insert and table.sort report their work to the sandbox's budget or refuse sizes beyond
// the memory cap, xpcall runs its handler where the budget still holds, and math.random draws
// from the engine's generator.
void installSandboxLibrary(lua_State* state);

} // namespace tolv
