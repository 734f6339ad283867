#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/colour/color_management.h"

// Any bytes as an ICC profile: its kind and description.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t kind = -1;
    std::string description;
    tolv::inspectProfile(data, size, &kind, &description);
    return 0;
}
