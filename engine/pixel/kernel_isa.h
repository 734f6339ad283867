#pragma once

#include <cstdint>

namespace tolv {

// Instruction-set variants of the vectorised kernels. Every variant gives the same bytes; the
// fastest one the processor supports is chosen once at start-up. Each variant includes the ones
// before it: a kernel without a form of its own for a variant runs its form for the one below.
enum class TKernelIsa : int32_t {
    baseline = 0, // x86-64 SSE2
    avx2 = 1,     // AVX2 with FMA
    avx512 = 2,   // AVX-512 F, BW, DQ and VBMI, with AVX2 and FMA
};

bool kernelIsaSupported(TKernelIsa isa);
TKernelIsa kernelIsa();
// Switches the variant, for tests and benchmarks; false (nothing changed) when unsupported.
bool setKernelIsa(TKernelIsa isa);

} // namespace tolv
