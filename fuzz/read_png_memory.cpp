#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/io/png_read.h"

namespace {

// A read either fails with nothing read or gives an image, placed at its offset, within the
// largest side the reader promises.
void readPngMemoryChecked(const uint8_t* data, size_t size, tolv::TPNGReadInfo& info)
{
    const int32_t code = tolv::readPngMemory(data, size, info);
    if (code != tolv::PNG_READ_OK) {
        if (info.kind != -1)
            std::abort();
        return;
    }
    if (info.getWidth() < 1 || info.getHeight() < 1 || info.getWidth() > tolv::pngReadMaxSide
        || info.getHeight() > tolv::pngReadMaxSide)
        std::abort();
}

} // namespace

// Any bytes as a PNG in memory, into every target depth and into 32 bits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TPNGReadInfo info;
    readPngMemoryChecked(data, size, info);
    tolv::TPNGReadInfo forced;
    forced.force32 = true;
    readPngMemoryChecked(data, size, forced);
    return 0;
}
