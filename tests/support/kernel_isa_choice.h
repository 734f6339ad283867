#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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

// Whether the processor itself has the set, whatever REDUD_ISA allows.
inline bool processorHas(tolv::TKernelIsa isa)
{
    switch (isa) {
    case tolv::TKernelIsa::baseline:
        return true;
    case tolv::TKernelIsa::avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case tolv::TKernelIsa::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi");
    }
    return false;
}

// Why isa does not run here: the processor lacks it, or the REDUD_ISA cap the run was started with
// (named with its value, so that a capped run's summary says which cap left the variant out) is below it.
inline std::string kernelIsaMissingReason(tolv::TKernelIsa isa)
{
    if (!processorHas(isa))
        return "not on this processor";
    const char* cap = std::getenv("REDUD_ISA");
    return std::string("above the cap REDUD_ISA=") + (cap ? cap : "");
}

// Whether the processor runs isa. When it does not, the running test records the variant as not run
// (a property "not_run_<variant>" that the test run's summary lists) and goes on with what the processor
// has: its passes there stay passes, and a failure there still fails it.
inline bool hasKernelIsa(tolv::TKernelIsa isa)
{
    if (tolv::kernelIsaSupported(isa))
        return true;
    ::testing::Test::RecordProperty(std::string("not_run_") + kernelIsaLabel(isa), kernelIsaMissingReason(isa));
    return false;
}

// Makes isa the active kernel variant; false, with the variant recorded as not run, when the processor lacks it.
inline bool useKernelIsa(tolv::TKernelIsa isa)
{
    return hasKernelIsa(isa) && tolv::setKernelIsa(isa);
}

} // namespace testisa
