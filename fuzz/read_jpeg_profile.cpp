#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/colour/embedded_profile.h"

// Any bytes as a JPEG file's markers, the APP2 profile handed to a document's colour management.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> profile = tolv::jpegEmbeddedProfile(data, size);
    if (!profile.empty()) {
        tolv::CColorManagement colour;
        colour.setRgbProfile(profile.data(), profile.size());
        colour.rebuildTransforms();
    }
    return 0;
}
