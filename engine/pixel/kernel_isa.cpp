#include "engine/pixel/kernel_isa.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tolv {

namespace {

// The AVX2 variant also uses FMA, which every AVX2 processor has; testing both keeps an odd
// virtual machine that hides one of them on the baseline.
bool kernelIsaAvx2Present()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool kernelIsaAvx512Present()
{
    return kernelIsaAvx2Present() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi");
}

bool kernelIsaPresent(TKernelIsa isa)
{
    switch (isa) {
    case TKernelIsa::baseline:
        return true;
    case TKernelIsa::avx2:
        return kernelIsaAvx2Present();
    case TKernelIsa::avx512:
        return kernelIsaAvx512Present();
    }
    return false;
}

constexpr TKernelIsa kernelIsaAll[] = {TKernelIsa::baseline, TKernelIsa::avx2, TKernelIsa::avx512};

// The widest set REDUD_ISA allows; an unset or unknown value allows every set.
TKernelIsa kernelIsaAllowed()
{
    const char* chosen = std::getenv("REDUD_ISA");
    if (chosen)
        for (const TKernelIsa isa : kernelIsaAll)
            if (std::strcmp(chosen, kernelIsaName(isa)) == 0)
                return isa;
    return TKernelIsa::avx512;
}

// The widest set allowed and the one in force, made before the other static objects so that a
// kernel run while they are built (a table, a benchmark's context) already has them.
struct TKernelIsaChoice {
    TKernelIsa ceiling;
    std::atomic<TKernelIsa> active;

    TKernelIsaChoice()
    {
        // This runs during static initialisation, possibly before the CPU model is filled in.
        __builtin_cpu_init();
        ceiling = kernelIsaAllowed();
        TKernelIsa best = TKernelIsa::baseline;
        for (const TKernelIsa isa : kernelIsaAll)
            if (isa <= ceiling && kernelIsaPresent(isa))
                best = isa;
        active.store(best, std::memory_order_relaxed);
    }
};

__attribute__((init_priority(101))) TKernelIsaChoice kernelIsaChoice;

} // namespace

const char* kernelIsaName(TKernelIsa isa)
{
    switch (isa) {
    case TKernelIsa::baseline:
        return "scalar";
    case TKernelIsa::avx2:
        return "avx2";
    case TKernelIsa::avx512:
        return "avx512";
    }
    return "scalar";
}

bool kernelIsaSupported(TKernelIsa isa)
{
    return isa <= kernelIsaChoice.ceiling && kernelIsaPresent(isa);
}

TKernelIsa kernelIsa()
{
    return kernelIsaChoice.active.load(std::memory_order_relaxed);
}

bool setKernelIsa(TKernelIsa isa)
{
    if (!kernelIsaSupported(isa))
        return false;
    kernelIsaChoice.active.store(isa, std::memory_order_relaxed);
    return true;
}

} // namespace tolv
