#pragma once

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <initializer_list>

// libvips started once for the benchmarks that run it as a peer, with its operation cache off so
// that every run computes. False when it could not start.
inline bool benchVipsStarted()
{
    static const bool started = [] {
        if (VIPS_INIT("redud_bench") != 0)
            return false;
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}

// The unsharp mask's own arithmetic in libvips on every band: the Gaussian blur b of the image o,
// the difference o - b kept where it is not 0 (the threshold), times amount (1 for 100 %), added
// to o and held to a byte. 0 on success, as vips operations return.
inline int benchVipsUnsharp(VipsImage* image, VipsImage** out, double sigma, double amount)
{
    VipsImage* blur = nullptr;
    VipsImage* difference = nullptr;
    VipsImage* magnitude = nullptr;
    VipsImage* kept = nullptr;
    VipsImage* scaled = nullptr;
    VipsImage* none = nullptr;
    VipsImage* gated = nullptr;
    VipsImage* sum = nullptr;
    const int failed = vips_gaussblur(image, &blur, sigma, nullptr) || vips_subtract(image, blur, &difference, nullptr)
        || vips_abs(difference, &magnitude, nullptr) || vips_moreeq_const1(magnitude, &kept, 1.0, nullptr)
        || vips_linear1(difference, &scaled, amount, 0.0, nullptr) || !(none = vips_image_new_from_image1(scaled, 0.0))
        || vips_ifthenelse(kept, scaled, none, &gated, nullptr) || vips_add(image, gated, &sum, nullptr)
        || vips_cast_uchar(sum, out, nullptr);
    for (VipsImage* step : {blur, difference, magnitude, kept, scaled, none, gated, sum})
        if (step)
            g_object_unref(step);
    return failed;
}

// Computes the whole of out into memory, as the result a user would get, and lets out go; the
// memory is the caller's to g_free.
inline void* benchVipsWrite(VipsImage* out)
{
    size_t size = 0;
    void* memory = vips_image_write_to_memory(out, &size);
    benchmark::DoNotOptimize(memory);
    g_object_unref(out);
    return memory;
}

// The same, letting the memory go at once.
inline void benchVipsDrain(VipsImage* out)
{
    g_free(benchVipsWrite(out));
}
