#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/io/psd_packbits.h"
#include "engine/io/psd_source.h"

// The first two bytes give a plane's width and height (1..64 each); the rest is a table of row
// counts and packed rows for the row decoder, and packets for the plane decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t w = data[0] % 64 + 1;
    const int32_t h = data[1] % 64 + 1;
    tolv::CImage8 plane(w, h);
    tolv::CPsdSource rows(data + 2, size - 2);
    std::vector<uint16_t> counts;
    if (tolv::readPsdRowCounts(rows, counts, h))
        tolv::unpackBitsRows(rows, plane, counts, 0);
    tolv::CPsdSource packets(data + 2, size - 2);
    tolv::unpackBitsPlane(packets, plane, int64_t(w) * h);
    return 0;
}
