#pragma once

#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace tolv {

// A Lua 5.1 state for scripts from outside (brush and filter scripts): only the base (with
// coroutines), string, table and math libraries; dofile, loadfile, load, loadstring, setfenv,
// getfenv, newproxy and string.dump removed, string.rep bounded; precompiled chunks refused;
// every allocation counted against a cap; and every load or call run under an instruction-count
// hook that stops the script once its time budget is spent. Host functions are registered by the
// owner on state() after open().
class CLuaSandbox {
public:
    struct TLimits {
        uint64_t memoryBytes = 64ull << 20;
        int64_t budgetMsec = 1000;  // per load or call
    };

    CLuaSandbox() = default;
    CLuaSandbox(const CLuaSandbox&) = delete;
    CLuaSandbox& operator=(const CLuaSandbox&) = delete;
    ~CLuaSandbox() { close(); }

    // Closes any open state and opens a new one; false when it cannot be created.
    bool open(const TLimits& limits);
    bool open() { return open(TLimits()); }
    void close();
    bool isOpen() const { return state_ != nullptr; }
    lua_State* state() const { return state_; }

    // Compiles Lua source (never bytecode) and runs it under the budget; false with Lua's
    // message, or the sandbox's, in error.
    bool run(const std::string& source, const std::string& chunkName, std::string& error);
    // Calls the function below nargs arguments on the stack with nresults results under the
    // budget (lua_pcall); on an error the message is popped into error.
    bool call(int nargs, int nresults, std::string& error);
    // Whether the last load or call was stopped by the time budget.
    bool budgetExceeded() const { return budgetExceeded_; }
    uint64_t memoryInUse() const { return used_; }

    // The message of the time budget and of the memory cap, as scripts see them.
    static const char* budgetMessage();

private:
    static void* allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
    static void hook(lua_State* state, lua_Debug* debug);
    void arm();
    void disarm();

    lua_State* state_ = nullptr;
    TLimits limits_;
    uint64_t used_ = 0;
    int64_t deadline_ = 0;
    bool armed_ = false;
    bool budgetExceeded_ = false;
};

} // namespace tolv
