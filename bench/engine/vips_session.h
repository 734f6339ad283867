#pragma once

#include <vips/vips.h>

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
