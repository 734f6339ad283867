#pragma once

#include <cstdint>

namespace tolv {

// What the alphas of a run of 32-bit pixels have in common: all 255, all 0, or neither. The
// full-alpha compositors use it to take the quick forms of their ops over an opaque canvas or an
// empty layer.
enum class TAlphaRun : int32_t {
    mixed = 0,
    opaque = 1,
    clear = 2,
};

// count > 0. A mixed run usually shows itself within the first few pixels, and the scan stops
// there.
TAlphaRun alphaRunKind(const uint32_t* px, int32_t count);

// The length of the runs a row is cut into for alphaRunKind: long enough that the per-run cost
// vanishes, short enough to follow an opaque region through a row.
constexpr int32_t alphaRunLength = 512;

} // namespace tolv
