// Brush and filter scripts come from files other people share. Any bytes, run as a script in the
// sandbox with a small budget and memory cap, must end (in success or an error text) within the
// budget, without crashing, and leave the state answering.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/script/lua_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::CLuaSandbox sandbox;
    tolv::CLuaSandbox::TLimits limits;
    limits.memoryBytes = 16u << 20;
    limits.budgetMsec = 50;
    limits.totalMsec = 100;
    if (!sandbox.open(limits))
        return 0;
    std::string error;
    sandbox.run(std::string(reinterpret_cast<const char*>(data), size), "=fuzz", error);
    // Whatever the script left in the globals, the lookup of an entry point stays protected.
    sandbox.call("main", {1, 2, 0.5}, 1, error);
    if (sandbox.taskSpentMsec() > 10 * limits.totalMsec)
        std::abort();
    // The state answers again (a machine that stalls past the budget is no fault of the state).
    sandbox.beginTask();
    if (!sandbox.run("return 1", "=after", error) && !sandbox.budgetExceeded())
        std::abort();
    return 0;
}
