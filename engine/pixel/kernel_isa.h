#pragma once

#include <cstdint>

namespace tolv {

// Instruction-set variants of the vectorised kernels. Every variant gives the same bytes; the
// fastest one the processor supports is chosen once at start-up, no wider than the environment
// variable REDUD_ISA (scalar, avx2 or avx512) allows, read once. Each variant includes the ones
// before it: a kernel without a form of its own for a variant runs its form for the one below.
enum class TKernelIsa : int32_t {
    baseline = 0, // x86-64 SSE2
    avx2 = 1,     // AVX2 with FMA
    avx512 = 2,   // AVX-512 F, BW, DQ and VBMI, with AVX2 and FMA
};

// True when the processor has the set and REDUD_ISA allows it.
bool kernelIsaSupported(TKernelIsa isa);
TKernelIsa kernelIsa();
// Switches the variant, for tests and benchmarks; false (nothing changed) when unsupported.
bool setKernelIsa(TKernelIsa isa);
// The name REDUD_ISA gives the set: "scalar", "avx2" or "avx512".
const char* kernelIsaName(TKernelIsa isa);

} // namespace tolv

// A kernel built once per instruction set from one body, and its entry, which runs the form of the
// set kernelIsa() chooses: so that the one switch picks every vectorised path, and a machine with
// AVX-512 also runs and measures the AVX2 and baseline forms. The body is a function named after the
// kernel with Body appended, marked [[gnu::always_inline]] and taking the kernel's parameters; each
// form inlines it and so compiles it for its own set. TOLV_KERNEL_AVX2 makes the baseline and AVX2
// forms, TOLV_KERNEL_AVX512_AVX2 an AVX-512 one as well; params is the parameter list in
// parentheses, args the names passed on. Every lambda inside the body, and every helper it calls that
// takes or returns lanes by value, is marked always_inline too: an unoptimised build inlines nothing
// else, and a copy built for the baseline takes its lanes through memory where a form built for a set
// passes them in registers (scripts/check-kernels checks it).
//
// Clang, which builds the fuzz tree, refuses a call of a helper that takes eight-lane vectors by
// value from a function built for another set, so there the kernels are built for the baseline
// alone: the fuzz tree checks what the code does, not how fast it runs. The ThreadSanitizer tree,
// too, checks behaviour and takes the baseline alone.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define TOLV_KERNEL_AVX2(ret, name, params, args)                                                                      \
    ret name params                                                                                                    \
    {                                                                                                                  \
        return name##Body args;                                                                                        \
    }
#define TOLV_KERNEL_AVX512_AVX2(ret, name, params, args) TOLV_KERNEL_AVX2(ret, name, params, args)
#else
#define TOLV_KERNEL_FORM(ret, name, form, isaTarget, params, args)                                                     \
    __attribute__((target(isaTarget))) static ret name##form params                                                    \
    {                                                                                                                  \
        return name##Body args;                                                                                        \
    }
#define TOLV_KERNEL_AVX2(ret, name, params, args)                                                                      \
    TOLV_KERNEL_FORM(ret, name, OnAvx2, "avx2", params, args)                                                          \
    ret name params                                                                                                    \
    {                                                                                                                  \
        if (::tolv::kernelIsa() >= ::tolv::TKernelIsa::avx2)                                                           \
            return name##OnAvx2 args;                                                                                  \
        return name##Body args;                                                                                        \
    }
#define TOLV_KERNEL_AVX512_AVX2(ret, name, params, args)                                                               \
    TOLV_KERNEL_FORM(ret, name, OnAvx512, "avx512f", params, args)                                                     \
    TOLV_KERNEL_FORM(ret, name, OnAvx2, "avx2", params, args)                                                          \
    ret name params                                                                                                    \
    {                                                                                                                  \
        const ::tolv::TKernelIsa isa = ::tolv::kernelIsa();                                                            \
        if (isa >= ::tolv::TKernelIsa::avx512)                                                                         \
            return name##OnAvx512 args;                                                                                \
        if (isa >= ::tolv::TKernelIsa::avx2)                                                                           \
            return name##OnAvx2 args;                                                                                  \
        return name##Body args;                                                                                        \
    }
#endif
