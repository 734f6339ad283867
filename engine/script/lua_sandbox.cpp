#include "engine/script/lua_sandbox.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/base/elapsed_clock.h"
#include "engine/base/text_helpers.h"
#include "engine/script/sandbox_library.h"

namespace tolv {

namespace {

// Instructions between two looks at the clock (function returns look too).
constexpr int kSandboxHookCount = 1000;
constexpr int kSandboxHookMask = LUA_MASKCOUNT | LUA_MASKRET;
// Library work units between two looks at the clock.
constexpr uint32_t kSandboxWorkPerClock = 1u << 14;
// Allocations from this size on look at the clock: one instruction can copy this much, and a
// thousand of them run between two hook calls.
constexpr size_t kSandboxLargeBlock = 64 * 1024;
// lua_pcall's status when the panic handler jumped back.
constexpr int kSandboxPanicked = -1;

// The sandbox is the allocator's user data: found without touching the state.
CLuaSandbox* sandboxOf(lua_State* state)
{
    void* ud = nullptr;
    lua_getallocf(state, &ud);
    return static_cast<CLuaSandbox*>(ud);
}

void sandboxOpenLibrary(lua_State* state, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

} // namespace

// What one protected entry does; a light user-data argument of protectedEntry.
struct CLuaSandbox::TEntry {
    enum class EKind { load, compile, call };
    EKind kind = EKind::call;
    const std::string* source = nullptr;
    const std::string* chunkName = nullptr;
    const char* global = nullptr;
    const double* args = nullptr;
    int nargs = 0;
    int nresults = 0;
    bool skipUnlessFunction = false;
    bool skipped = false;
    // The compiler's status when it refused the source.
    int loadStatus = 0;
};

const char* CLuaSandbox::budgetMessage()
{
    return "script stopped: time budget exceeded";
}

const char* CLuaSandbox::nonTextMessage()
{
    return "script error (error value is not a text)";
}

const char* CLuaSandbox::taskMessage()
{
    return "script stopped: total time budget of the stroke or refresh exceeded";
}

void* CLuaSandbox::allocate(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* self = static_cast<CLuaSandbox*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        self->used_ -= ptr ? oldSize : 0;
        return nullptr;
    }
    const uint64_t before = ptr ? oldSize : 0;
    if (newSize > before) {
        if (self->used_ - before + newSize > self->limits_.memoryBytes)
            return nullptr;
        // A script out of time gets no more large blocks: the memory error ends it at once.
        if (self->armed_ && newSize >= kSandboxLargeBlock
            && (self->budgetExceeded_ || budgetClockUsec() > self->deadlineUsec_)) {
            self->budgetExceeded_ = true;
            return nullptr;
        }
    }
    void* block = std::realloc(ptr, newSize);
    if (block)
        self->used_ = self->used_ - before + newSize;
    return block;
}

bool CLuaSandbox::reserveHostMemory(uint64_t bytes)
{
    if (bytes > memoryLeft())
        return false;
    used_ += bytes;
    return true;
}

void CLuaSandbox::releaseHostMemory(uint64_t bytes)
{
    used_ -= std::min(bytes, used_);
}

void CLuaSandbox::checkBudget(lua_State* state)
{
    CLuaSandbox* self = sandboxOf(state);
    if (!self || !self->armed_)
        return;
    if (self->cancel_.raised())
        self->budgetExceeded_ = true;
    self->checkClock(state);
}

void CLuaSandbox::stopScript(lua_State* state)
{
    CLuaSandbox* self = sandboxOf(state);
    // From now on every instruction and return fails, so a script that catches the error with
    // pcall fails again at its next instruction outside the protected call, up to the host.
    self->budgetExceeded_ = true;
    lua_sethook(state, &CLuaSandbox::hook, kSandboxHookMask, 1);
    luaL_error(state, "%s", self->taskStop_ ? taskMessage() : budgetMessage());
}

void CLuaSandbox::checkClock(lua_State* state)
{
    workSinceClock_ = 0;
    if (budgetExceeded_ || budgetClockUsec() > deadlineUsec_)
        stopScript(state);
}

void CLuaSandbox::hook(lua_State* state, lua_Debug*)
{
    CLuaSandbox* self = sandboxOf(state);
    if (self && self->armed_)
        self->checkClock(state);
}

void CLuaSandbox::chargeWork(lua_State* state, uint32_t units)
{
    CLuaSandbox* self = sandboxOf(state);
    if (!self || !self->armed_)
        return;
    self->workSinceClock_ += units;
    if (self->budgetExceeded_ || self->workSinceClock_ >= kSandboxWorkPerClock)
        self->checkClock(state);
}

int CLuaSandbox::panic(lua_State* state)
{
    // Only reached by an error outside every protected call. Lua would end the process when
    // this returns: jump back into the entry that is running instead.
    CLuaSandbox* self = sandboxOf(state);
    if (self && self->recovery_)
        std::longjmp(*self->recovery_, 1);
    std::abort();
}

int CLuaSandbox::protectedOpen(lua_State* state)
{
    auto* self = sandboxOf(state);
    sandboxOpenLibrary(state, luaopen_base, "");
    sandboxOpenLibrary(state, luaopen_math, LUA_MATHLIBNAME);
    sandboxOpenLibrary(state, luaopen_string, LUA_STRLIBNAME);
    sandboxOpenLibrary(state, luaopen_table, LUA_TABLIBNAME);
    installSandboxLibrary(state);
    lua_pushcfunction(state, &CLuaSandbox::protectedEntry);
    self->entryRef_ = luaL_ref(state, LUA_REGISTRYINDEX);
    return 0;
}

// Runs an entry in two protected levels: the inner one does the work; the outer one turns the
// inner one's error value into a text while errors are still caught (a number's conversion
// allocates), so that the host only ever reads a string.
int CLuaSandbox::protectedEntry(lua_State* state)
{
    auto* entry = static_cast<TEntry*>(lua_touserdata(state, 1));
    const bool inner = lua_toboolean(state, 2) != 0;
    lua_settop(state, 0);
    if (inner) {
        if (entry->kind != TEntry::EKind::call) {
            entry->loadStatus =
                luaL_loadbuffer(state, entry->source->data(), entry->source->size(), entry->chunkName->c_str());
            if (entry->loadStatus != 0)
                return lua_error(state);
            if (entry->kind == TEntry::EKind::compile)
                return 0;
            lua_call(state, 0, LUA_MULTRET);
            return lua_gettop(state);
        }
        lua_getfield(state, LUA_GLOBALSINDEX, entry->global);
        if (entry->skipUnlessFunction && !lua_isfunction(state, -1)) {
            entry->skipped = true;
            return 0;
        }
        for (int i = 0; i < entry->nargs; ++i)
            lua_pushnumber(state, entry->args[i]);
        lua_call(state, entry->nargs, entry->nresults);
        return entry->nresults;
    }
    CLuaSandbox* self = sandboxOf(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, self->entryRef_);
    lua_pushlightuserdata(state, entry);
    lua_pushboolean(state, 1);
    const int status = lua_pcall(state, 2, LUA_MULTRET, 0);
    if (status == 0)
        return lua_gettop(state);
    if (lua_isstring(state, -1)) {
        lua_tostring(state, -1);
    } else {
        lua_pop(state, 1);
        lua_pushstring(state, nonTextMessage());
    }
    // What a failed script left behind (a memory bomb's tables) goes now, inside the budget, so
    // that the next call has the memory again.
    if (status == LUA_ERRMEM || self->used_ > self->limits_.memoryBytes / 2)
        lua_gc(state, LUA_GCCOLLECT, 0);
    return lua_error(state);
}

bool CLuaSandbox::open(const TLimits& limits, TSetup setup, void* data)
{
    close();
    limits_ = limits;
    used_ = 0;
    state_ = lua_newstate(&CLuaSandbox::allocate, this);
    if (!state_)
        return false;
    lua_atpanic(state_, &CLuaSandbox::panic);
    if (lua_cpcall(state_, &CLuaSandbox::protectedOpen, nullptr) != 0) {
        close();
        return false;
    }
    struct TSetupCall {
        TSetup setup;
        void* data;
    } call{setup, data};
    if (setup) {
        const auto run = [](lua_State* state) -> int {
            auto* c = static_cast<TSetupCall*>(lua_touserdata(state, 1));
            lua_settop(state, 0);
            c->setup(state, c->data);
            return 0;
        };
        if (lua_cpcall(state_, run, &call) != 0) {
            close();
            return false;
        }
    }
    lua_settop(state_, 0);
    lua_sethook(state_, &CLuaSandbox::hook, kSandboxHookMask, kSandboxHookCount);
    return true;
}

void CLuaSandbox::close()
{
    if (state_) {
        // Freeing a heap of many small tables takes time: the task pays for it like for the script.
        const int64_t start = budgetClockUsec();
        lua_close(state_);
        taskSpentUsec_ += std::max<int64_t>(0, budgetClockUsec() - start);
    }
    state_ = nullptr;
    armed_ = false;
    cancel_.disarm();
}

int CLuaSandbox::guardedEntry(TEntry& entry)
{
    // Nothing with a destructor lives in this frame: the panic handler may jump back into it.
    std::jmp_buf recovery;
    recovery_ = &recovery;
    int status = kSandboxPanicked;
    if (setjmp(recovery) == 0) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, entryRef_);
        lua_pushlightuserdata(state_, &entry);
        status = lua_pcall(state_, 1, LUA_MULTRET, 0);
    }
    recovery_ = nullptr;
    return status;
}

bool CLuaSandbox::enter(TEntry& entry, std::string& error)
{
    error.clear();
    budgetExceeded_ = false;
    lastStatus_ = LUA_ERRRUN;
    lastCallSkipped_ = false;
    if (!state_) {
        error = "script state not open";
        return false;
    }
    if (taskExhausted()) {
        budgetExceeded_ = true;
        error = taskMessage();
        return false;
    }
    const int64_t start = budgetClockUsec();
    const int64_t left = limits_.totalMsec * 1000 - taskSpentUsec_;
    taskStop_ = left <= limits_.budgetMsec * 1000;
    deadlineUsec_ = start + std::min(left, limits_.budgetMsec * 1000);
    workSinceClock_ = 0;
    lua_settop(state_, 0);
    lua_sethook(state_, &CLuaSandbox::hook, kSandboxHookMask, kSandboxHookCount);
    cancel_.arm(deadlineUsec_);
    armed_ = true;
    const int status = guardedEntry(entry);
    armed_ = false;
    cancel_.disarm();
    taskSpentUsec_ += std::max<int64_t>(0, budgetClockUsec() - start);
    lastStatus_ = entry.loadStatus != 0 ? entry.loadStatus : status;
    lastCallSkipped_ = entry.skipped;
    if (status == kSandboxPanicked) {
        close();
        lastStatus_ = LUA_ERRRUN;
        error = "script state failed";
        return false;
    }
    if (status != 0) {
        // The entry made sure it is a string: reading it allocates nothing. Only what a message can
        // show is copied, so that a script's megabytes of error text cost nothing after the budget.
        size_t length = 0;
        const char* text = lua_tolstring(state_, -1, &length);
        error = text ? shownTextUtf8(std::string_view(text, length), kShownMessageUnits) : std::string("script error");
        lua_settop(state_, 0);
    }
    if (budgetExceeded_) {
        lastStatus_ = LUA_ERRRUN;
        error = taskStop_ ? taskMessage() : budgetMessage();
        lua_settop(state_, 0);
        return false;
    }
    return status == 0;
}

bool CLuaSandbox::run(const std::string& source, const std::string& chunkName, std::string& error)
{
    return load(source, chunkName, true, error);
}

bool CLuaSandbox::compile(const std::string& source, const std::string& chunkName, std::string& error)
{
    return load(source, chunkName, false, error);
}

bool CLuaSandbox::load(const std::string& source, const std::string& chunkName, bool runChunk, std::string& error)
{
    // Precompiled chunks would bypass the compiler's checks.
    if (!source.empty() && source[0] == LUA_SIGNATURE[0]) {
        lastStatus_ = LUA_ERRSYNTAX;
        error = "precompiled scripts are not accepted";
        return false;
    }
    TEntry entry;
    entry.kind = runChunk ? TEntry::EKind::load : TEntry::EKind::compile;
    entry.source = &source;
    entry.chunkName = &chunkName;
    return enter(entry, error);
}

bool CLuaSandbox::call(const char* global, std::initializer_list<double> args, int nresults, std::string& error,
                       bool skipUnlessFunction)
{
    TEntry entry;
    entry.global = global;
    entry.args = args.begin();
    entry.nargs = int(args.size());
    entry.nresults = nresults;
    entry.skipUnlessFunction = skipUnlessFunction;
    return enter(entry, error);
}

} // namespace tolv
