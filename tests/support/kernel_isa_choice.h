#pragma once

#include <cstdio>

#include "engine/pixel/kernel_isa.h"

namespace testisa {

inline const char* kernelIsaLabel(tolv::TKernelIsa isa)
{
    switch (isa) {
    case tolv::TKernelIsa::baseline:
        return "baseline";
    case tolv::TKernelIsa::avx2:
        return "AVX2";
    case tolv::TKernelIsa::avx512:
        return "AVX-512";
    }
    return "unknown";
}

// Makes isa the active kernel variant. When the processor lacks it the test's output says which
// variant went untested, so that a pass on a smaller machine is not read as a pass of every variant.
inline bool useKernelIsa(tolv::TKernelIsa isa)
{
    if (tolv::setKernelIsa(isa))
        return true;
    std::printf("[ SKIPPED  ] %s kernels: not on this processor\n", kernelIsaLabel(isa));
    std::fflush(stdout);
    return false;
}

} // namespace testisa
