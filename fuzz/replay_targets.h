// The fuzz targets the replay binary can run, by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ReplayTarget {
    const char* name;
    int (*testOneInput)(const uint8_t* data, size_t size);
};

const std::span<const ReplayTarget> replayTargets();
