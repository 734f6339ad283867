#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/colour/embedded_profile.h"

// Any bytes as a PNG file's chunks, the iCCP profile handed to a document's colour management.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TPngProfileChunk chunk = tolv::TPngProfileChunk::absent;
    const std::vector<uint8_t> profile = tolv::pngEmbeddedProfile(data, size, &chunk);
    if (chunk == tolv::TPngProfileChunk::read) {
        tolv::CColorManagement colour;
        colour.setRgbProfile(profile.data(), profile.size());
        colour.rebuildTransforms();
    }
    return 0;
}
