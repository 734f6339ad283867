#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/pixel/kernel_isa.h"
#include "tests/support/kernel_isa_choice.h"

extern char** environ;

namespace {

using tolv::TKernelIsa;

// One case of this binary run in a process of its own started with REDUD_ISA set to cap (the cap is read
// once, as a process starts): GoogleTest's report of it, and what it printed.
struct TCappedRun {
    bool passed = false;
    std::string report;
    std::string output;
};

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TCappedRun cappedRun(const std::string& cap, const std::string& filter, const std::string& folder)
{
    const std::string report = folder + "/report.xml";
    const std::string output = folder + "/output.txt";
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        // The child's selection, report and repetition are this call's, whatever the run was started with.
        if (setting.rfind("REDUD_ISA=", 0) != 0 && setting.rfind("GTEST_", 0) != 0)
            settings.push_back(setting);
    }
    settings.push_back("REDUD_ISA=" + cap);
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + filter, "--gtest_output=xml:" + report};
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& text : texts)
            out.push_back(text.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(settings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    TCappedRun run;
    int status = 0;
    run.passed = started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.report = fileText(report);
    run.output = fileText(output);
    std::remove(report.c_str());
    std::remove(output.c_str());
    return run;
}

// What a variant the processor lacks, or the cap leaves out, is reported as by a case that runs every variant
// the machine has: the run's summary lists it, so that a capped run never reads as a narrower machine nor a
// narrower machine as a capped run. A variant the run takes is not listed.
TEST(KernelIsaSkips, AKernelCaseLeftUnderTheCapNamesTheCapOrTheProcessor)
{
    char folder[] = "/tmp/kernel-isa-skips-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const struct {
        const char* cap;
        TKernelIsa highest;
    } caps[] = {{"scalar", TKernelIsa::baseline}, {"avx2", TKernelIsa::avx2}};
    for (const auto& c : caps) {
        const TCappedRun run = cappedRun(c.cap, "HalveRows32.WorkedBlocksInEveryLane", folder);
        ASSERT_TRUE(run.passed) << c.cap << ": " << run.output;
        const std::string& report = run.report;
        ASSERT_NE(report.find("name=\"WorkedBlocksInEveryLane\""), std::string::npos) << c.cap << ": " << report;
        for (const TKernelIsa isa : {TKernelIsa::avx2, TKernelIsa::avx512}) {
            const std::string property = std::string("name=\"not_run_") + testisa::kernelIsaLabel(isa) + "\"";
            const bool runs = isa <= c.highest && testisa::processorHas(isa);
            const std::string reason =
                !testisa::processorHas(isa) ? "not on this processor" : std::string("above the cap REDUD_ISA=") + c.cap;
            if (runs)
                EXPECT_EQ(report.find(property), std::string::npos) << c.cap << ": " << report;
            else
                EXPECT_NE(report.find(property + " value=\"" + reason + "\""), std::string::npos)
                    << c.cap << ": " << report;
        }
    }
    rmdir(folder);
}

} // namespace
