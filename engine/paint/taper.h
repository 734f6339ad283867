#pragma once

#include <cstdint>

namespace tolv {

// How a tapered stroke thins out: the fractions of its length over which the pressure rises at
// the start and falls at the end, and the shape of the ramps (1 a quarter sine, else linear).
struct TTaper {
    double start = 0.5;
    double end = 0.5;
    int32_t curve = 1;

    // Each length held to 0..1; when both together exceed 1, each is divided by their sum.
    void set(double startLength, double endLength, int32_t curveKind);
};

} // namespace tolv
