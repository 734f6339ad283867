#include "engine/pixel/kernel_isa.h"

#include <atomic>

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

TKernelIsa kernelIsaBest()
{
    // This runs during static initialisation, possibly before the CPU model is filled in.
    __builtin_cpu_init();
    if (kernelIsaAvx512Present())
        return TKernelIsa::avx512;
    return kernelIsaAvx2Present() ? TKernelIsa::avx2 : TKernelIsa::baseline;
}

std::atomic<TKernelIsa> kernelIsaActive{kernelIsaBest()};

} // namespace

bool kernelIsaSupported(TKernelIsa isa)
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

TKernelIsa kernelIsa()
{
    return kernelIsaActive.load(std::memory_order_relaxed);
}

bool setKernelIsa(TKernelIsa isa)
{
    if (!kernelIsaSupported(isa))
        return false;
    kernelIsaActive.store(isa, std::memory_order_relaxed);
    return true;
}

} // namespace tolv
