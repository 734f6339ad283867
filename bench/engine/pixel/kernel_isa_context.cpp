// The instruction set the kernels ran, in the context every report opens with (REDUD_ISA chooses it).
#include <benchmark/benchmark.h>

#include "engine/pixel/kernel_isa.h"

namespace {

[[maybe_unused]] const bool kernelIsaContext = [] {
    benchmark::AddCustomContext("kernel_isa", tolv::kernelIsaName(tolv::kernelIsa()));
    return true;
}();

} // namespace
