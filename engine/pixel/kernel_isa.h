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

// Functions built once per instruction set and picked by the loader (GCC's target clones) carry
// these on their definitions. Clang, which builds the fuzz tree, takes the attribute only when
// every declaration of the function carries it and refuses a clone's call of a helper that takes
// eight-lane vectors by value, so there the functions are built for the baseline alone: the fuzz
// tree checks what the code does, not how fast it runs. Under ThreadSanitizer the loader would run
// the clones' instrumented resolvers before the sanitizer has started, and the program would crash
// before main: that tree, too, checks behaviour and takes the baseline alone.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define TOLV_CLONES_AVX2
#define TOLV_CLONES_AVX512_AVX2
#else
#define TOLV_CLONES_AVX2 __attribute__((target_clones("avx2", "default")))
#define TOLV_CLONES_AVX512_AVX2 __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
