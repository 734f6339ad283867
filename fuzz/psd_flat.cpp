/*
 * Runs the same bytes through three readers, each on its own source so none starts where another
 * stopped; results are ignored, leaving crashes and sanitizer reports as the failures.
 */
#include <cstddef>
#include <cstdint>

#include "engine/io/psd_probe.h"
#include "engine/io/psd_source.h"

// Any bytes through the flat readers and the thumbnail reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::CImage32 image;
    tolv::CPsdSource flat(data, size);
    tolv::readPsdFlatImage32(flat, image);
    tolv::CImage8 gray;
    tolv::CImage1 bits;
    tolv::CPsdSource flat8(data, size);
    tolv::readPsdFlatImage8(flat8, &gray, &bits);
    int32_t w = 0;
    int32_t h = 0;
    tolv::CPsdSource thumbnail(data, size);
    // Reuses the image the first reader may have filled.
    tolv::readPsdThumbnail(thumbnail, image, w, h, nullptr);
    return 0;
}
