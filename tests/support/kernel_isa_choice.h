#pragma once

#include <gtest/gtest.h>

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

// Whether the processor runs isa. When it does not, the running test is marked skipped with the variant
// named, so that a pass on a smaller machine is not read as a pass of every variant; the test goes on
// with what the processor has, and a failure there still fails it.
inline bool hasKernelIsa(tolv::TKernelIsa isa)
{
    if (tolv::kernelIsaSupported(isa))
        return true;
    [isa] { GTEST_SKIP() << kernelIsaLabel(isa) << " kernels untested: not on this processor"; }();
    return false;
}

// Makes isa the active kernel variant; false, with the test marked skipped, when the processor lacks it.
inline bool useKernelIsa(tolv::TKernelIsa isa)
{
    return hasKernelIsa(isa) && tolv::setKernelIsa(isa);
}

} // namespace testisa
