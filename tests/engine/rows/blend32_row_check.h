#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/rows/blend_row32.h"
#include "tests/engine/pixel/blend32_reference.h"

namespace blendref32 {

// Blends n source pixels from srcX onto a copy of dst0 at dstX and holds the whole row to the
// reference: the n pixels blended, every pixel on either side untouched.
inline testing::AssertionResult rowBlendMatches(const tolv::TLayerBlend& b, const std::vector<uint32_t>& src,
                                                int32_t srcX, const std::vector<uint32_t>& dst0, int32_t dstX,
                                                int32_t n)
{
    std::vector<uint32_t> dst = dst0;
    tolv::blendRow32(b, src.data(), srcX, dst.data(), dstX, n);
    for (size_t i = 0; i < dst.size(); ++i) {
        const bool inside = i >= size_t(dstX) && i < size_t(dstX) + size_t(n);
        const uint32_t s = inside ? src[i - size_t(dstX) + size_t(srcX)] : 0u;
        const uint32_t want = inside ? row32(b, dst0[i], s) : dst0[i];
        if (dst[i] != want)
            return testing::AssertionFailure()
                << "at " << i << std::hex << " d=" << dst0[i] << " s=" << s << " got " << dst[i] << " want " << want;
    }
    return testing::AssertionSuccess();
}

} // namespace blendref32
