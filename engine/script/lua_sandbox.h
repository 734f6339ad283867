#pragma once

#include <csetjmp>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/base/progress.h"

struct lua_State;
struct lua_Debug;

namespace tolv {

// A Lua 5.1 state for scripts from outside (brush and filter scripts): only the base (with
// coroutines), string, table and math libraries; dofile, loadfile, load, loadstring, setfenv,
// getfenv, newproxy, print and string.dump removed; the library functions whose C work a script
// can make large (string.rep, unpack, the pattern functions, table.insert, table.sort, xpcall,
// collectgarbage) replaced by bounded ones; precompiled chunks refused; every allocation counted against a cap.
//
// Every touch of the state that can raise a Lua error (the owner's setup, loading, the lookup of
// an entry point, the call, the conversion of an error message) runs inside one protected call
// under the time budget, so a script's error, metatable or memory use never reaches the host
// unprotected; the panic handler jumps back into the sandbox instead of ending the process. The
// budget is wall-clock time, checked every so many instructions, at every function return (a host
// function's included, so its own work counts like the script's) and inside the bounded library
// functions; each load or call has its own, and all loads and calls of one task (a stroke, a brush
// refresh, a filter run) share a total. Tests step it with the engine's replaceable clock.
class CLuaSandbox {
public:
    struct TLimits {
        uint64_t memoryBytes = 64ull << 20;
        int64_t budgetMsec = 1000; // per load or call
        int64_t totalMsec = 3000;  // per task, all loads and calls together
    };
    // The owner's part of opening: host functions, registry entries. Runs protected.
    using TSetup = void (*)(lua_State* state, void* data);

    CLuaSandbox() = default;
    CLuaSandbox(const CLuaSandbox&) = delete;
    CLuaSandbox& operator=(const CLuaSandbox&) = delete;
    ~CLuaSandbox() { close(); }

    // Closes any open state and opens a new one, then runs setup on it; false when either
    // fails. The task's time used so far is kept.
    bool open(const TLimits& limits, TSetup setup = nullptr, void* data = nullptr);
    bool open() { return open(TLimits()); }
    void close();
    bool isOpen() const { return state_ != nullptr; }
    // For reading the results of the last run or call (lua_tonumber, lua_toboolean, lua_type and
    // lua_tolstring of string values), which stay on the stack until the next run or call.
    lua_State* state() const { return state_; }

    // Starts a new task: its total budget is whole again.
    void beginTask() { taskSpentUsec_ = 0; }
    // Whether the task's total budget is used up; every later run or call then fails at once. Closing a
    // state counts too: freeing a large heap of small tables takes time of its own.
    bool taskExhausted() const { return taskSpentUsec_ >= limits_.totalMsec * 1000; }
    int64_t taskSpentMsec() const { return taskSpentUsec_ / 1000; }

    // Compiles Lua source (never bytecode) and runs it; its results stay on the stack. False
    // with Lua's message, or the sandbox's, in error.
    bool run(const std::string& source, const std::string& chunkName, std::string& error);
    // Only compiles the source as run does, under the same budget, and runs nothing: whether a
    // script from outside is one the sandbox would load.
    bool compile(const std::string& source, const std::string& chunkName, std::string& error);
    // Calls the global function with the numbers as arguments for exactly nresults results,
    // which stay on the stack. With skipUnlessFunction a global that is not a function is not
    // called and the call succeeds with no results.
    bool call(const char* global, std::initializer_list<double> args, int nresults, std::string& error,
              bool skipUnlessFunction = false);
    // Whether the last run or call was stopped by its time budget or by the task's.
    bool budgetExceeded() const { return budgetExceeded_; }
    // Lua's status of the last run or call: 0, LUA_ERRRUN (also for a stopped script), LUA_ERRSYNTAX
    // when the source did not compile, LUA_ERRMEM, LUA_ERRERR.
    int lastStatus() const { return lastStatus_; }
    // Whether the last call with skipUnlessFunction found no function to call.
    bool lastCallSkipped() const { return lastCallSkipped_; }
    // The script's memory and the host functions' reservations together.
    uint64_t memoryInUse() const { return used_; }
    uint64_t memoryLeft() const { return used_ < limits_.memoryBytes ? limits_.memoryBytes - used_ : 0; }
    // What a host function allocates for one call (a filter's grid, its working images) counts against
    // the script's cap: reserved before the allocation, released after it. False, nothing reserved,
    // when it does not fit.
    bool reserveHostMemory(uint64_t bytes);
    void releaseHostMemory(uint64_t bytes);
    // The flag the running load's or call's budget raises: long host work polls it between its passes,
    // rows or bands, so that one host call stops within the budget instead of at its own end.
    CWorkCancel& workCancel() { return cancel_; }
    // For host functions after their work: stops the script (a Lua error) when the budget ran out
    // meanwhile. Call it with nothing left to destroy in the host function's frame.
    static void checkBudget(lua_State* state);

    // The messages of a stopped script, as scripts and users see them. A script's own error text is cut
    // to what a message shows (kShownMessageUnits) when it is read, inside the budget.
    static const char* budgetMessage();
    static const char* taskMessage();
    // The message of an error whose value was not a text (error({}), say).
    static const char* nonTextMessage();
    // Library functions that work in C report their work here as they go: every so many units
    // the clock is read, and a script out of time is stopped with a Lua error.
    static void chargeWork(lua_State* state, uint32_t units);

private:
    struct TEntry;
    static void* allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
    static void hook(lua_State* state, lua_Debug* debug);
    static int panic(lua_State* state);
    static int protectedOpen(lua_State* state);
    static int protectedEntry(lua_State* state);
    static void stopScript(lua_State* state);
    bool load(const std::string& source, const std::string& chunkName, bool runChunk, std::string& error);
    int guardedEntry(TEntry& entry);
    bool enter(TEntry& entry, std::string& error);
    void checkClock(lua_State* state);

    lua_State* state_ = nullptr;
    TLimits limits_;
    uint64_t used_ = 0;
    int entryRef_ = 0;
    int64_t deadlineUsec_ = 0;
    int64_t taskSpentUsec_ = 0;
    int lastStatus_ = 0;
    bool lastCallSkipped_ = false;
    uint32_t workSinceClock_ = 0;
    bool armed_ = false;
    bool budgetExceeded_ = false;
    bool taskStop_ = false;
    std::jmp_buf* recovery_ = nullptr;
    CWorkCancel cancel_;
};

} // namespace tolv
