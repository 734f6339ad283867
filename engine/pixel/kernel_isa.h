#pragma once

#include <cstdint>

namespace tolv {

// Instruction-set variants of the vectorised row compositors. Every variant gives the same
// bytes; the fastest one the processor supports is chosen once at start-up.
enum class TKernelIsa : int32_t {
    baseline = 0, // x86-64 SSE2
    avx2 = 1, // AVX2 with FMA
};

bool kernelIsaSupported(TKernelIsa isa);
TKernelIsa kernelIsa();
// Switches the variant, for tests and benchmarks; false (nothing changed) when unsupported.
bool setKernelIsa(TKernelIsa isa);

} // namespace tolv
