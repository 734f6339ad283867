#pragma once

#include <gtest/gtest.h>

#include <string>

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

// Whether the processor runs isa. When it does not, the running test records the variant as not run
// (a property "not_run_<variant>" that the test run's summary lists) and goes on with what the processor
// has: its passes there stay passes, and a failure there still fails it.
inline bool hasKernelIsa(tolv::TKernelIsa isa)
{
    if (tolv::kernelIsaSupported(isa))
        return true;
    ::testing::Test::RecordProperty(std::string("not_run_") + kernelIsaLabel(isa), "not on this processor");
    return false;
}

// Makes isa the active kernel variant; false, with the variant recorded as not run, when the processor lacks it.
inline bool useKernelIsa(tolv::TKernelIsa isa)
{
    return hasKernelIsa(isa) && tolv::setKernelIsa(isa);
}

} // namespace testisa
