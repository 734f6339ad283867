/*
 * Gives host functions bounded access to their Lua arguments, and reports calls and results as
 * messages to the program found through the registry.
 */
#include "engine/filterscript/filter_script_arguments.h"

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <cmath>

#include "engine/filterscript/manga_filter_program.h"

namespace tolv {

TScriptCall::TScriptCall(lua_State* state, const char* name) : state_(state), name_(name)
{
    // Counted before the registry lookup pushes its value, which would otherwise pass for an
    // argument.
    count_ = lua_gettop(state);
    lua_getfield(state, LUA_REGISTRYINDEX, CMangaFilterProgram::programKey);
    program_ = static_cast<CMangaFilterProgram*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    context_ = program_ ? program_->currentContext() : nullptr;
}

double TScriptCall::number(int index) const
{
    // Fixed reading can give an index below 1: one argument read as the first of three gives -1,
    // which Lua would take as the stack top.
    if (index < 1 || index > count_)
        return 0.0;
    const double value = lua_tonumber(state_, index);
    // Tested first because clamp would let NaN through.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -valueBound, valueBound);
}

int32_t TScriptCall::integer(int index) const
{
    // The bound of 1e9 fits int32_t, so the cast cannot overflow; -2.7 gives -2.
    return int32_t(std::trunc(number(index)));
}

int TScriptCall::returns(std::initializer_list<int64_t> values) const
{
    {
        std::ostringstream text;
        text << name_ << " returns: ";
        const char* separator = "";
        for (const int64_t value : values) {
            text << separator << value;
            separator = ", ";
        }
        send(text.str());
    }
    // A C function has room for this many values on its stack: the pushes cannot fail.
    for (const int64_t value : values)
        lua_pushnumber(state_, lua_Number(value));
    return int(values.size());
}

void TScriptCall::send(const std::string& text) const
{
    if (program_)
        program_->sendMessage(text);
}

} // namespace tolv
