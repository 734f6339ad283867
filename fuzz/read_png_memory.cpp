#include <cstddef>
#include <cstdint>

#include "engine/io/png_read.h"

// Any bytes as a PNG in memory, into every target depth and into 32 bits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TPNGReadInfo info;
    tolv::readPngMemory(data, size, info);
    tolv::TPNGReadInfo forced;
    forced.force32 = true;
    tolv::readPngMemory(data, size, forced);
    return 0;
}
