#include "engine/image/kernel_isa.h"

#include <atomic>

namespace tolv {

namespace {

TKernelIsa kernelIsaBest()
{
    // This runs during static initialisation, possibly before the CPU model is filled in.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? TKernelIsa::avx2 : TKernelIsa::baseline;
}

std::atomic<TKernelIsa> kernelIsaActive{kernelIsaBest()};

} // namespace

bool kernelIsaSupported(TKernelIsa isa)
{
    switch (isa) {
    case TKernelIsa::baseline:
        return true;
    case TKernelIsa::avx2:
        return __builtin_cpu_supports("avx2");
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
