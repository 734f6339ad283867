#include "engine/pixel/kernel_isa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using tolv::TKernelIsa;

constexpr TKernelIsa kernelIsaAll[] = {TKernelIsa::baseline, TKernelIsa::avx2, TKernelIsa::avx512};

// What a process started with REDUD_ISA set to ceiling must have chosen: exits 0 when it holds.
[[noreturn]] void exitWithChoiceChecked(TKernelIsa ceiling)
{
    bool ok = tolv::kernelIsa() <= ceiling && tolv::kernelIsaSupported(tolv::kernelIsa());
    for (const TKernelIsa isa : kernelIsaAll) {
        // Nothing above the ceiling, not even through the switch tests and benchmarks use.
        if (isa > ceiling)
            ok = ok && !tolv::kernelIsaSupported(isa) && !tolv::setKernelIsa(isa);
        // The widest set allowed is the one in force.
        if (isa > tolv::kernelIsa() && isa <= ceiling)
            ok = ok && !tolv::kernelIsaSupported(isa);
    }
    std::exit(ok ? 0 : 1);
}

// REDUD_ISA is read once, as the program starts, so each case runs the test in a process started
// again with the variable set (the thread-safe death-test style executes the binary anew).
TEST(KernelIsa, TheEnvironmentCapsTheSetOnceAndNeverAboveTheProcessor)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* saved = std::getenv("REDUD_ISA");
    const std::string restore = saved ? saved : "";
    const struct {
        const char* value;
        TKernelIsa ceiling;
    } cases[] = {
        {"scalar", TKernelIsa::baseline},
        {"avx2", TKernelIsa::avx2},
        {"avx512", TKernelIsa::avx512},
        // An unknown name allows every set the processor has.
        {"sse9", TKernelIsa::avx512},
        {"", TKernelIsa::avx512},
    };
    for (const auto& c : cases) {
        setenv("REDUD_ISA", c.value, 1);
        EXPECT_EXIT(exitWithChoiceChecked(c.ceiling), testing::ExitedWithCode(0), "") << c.value;
    }
    if (saved)
        setenv("REDUD_ISA", restore.c_str(), 1);
    else
        unsetenv("REDUD_ISA");
}

TEST(KernelIsa, NamesAreTheValuesTheEnvironmentTakes)
{
    EXPECT_STREQ(tolv::kernelIsaName(TKernelIsa::baseline), "scalar");
    EXPECT_STREQ(tolv::kernelIsaName(TKernelIsa::avx2), "avx2");
    EXPECT_STREQ(tolv::kernelIsaName(TKernelIsa::avx512), "avx512");
}

} // namespace
