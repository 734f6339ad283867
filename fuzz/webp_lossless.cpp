#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image/webp_lossless.h"

// Any bytes as a lossless WebP image: rows come top to bottom, each once, never more than the header
// declares, and a decoding that reaches the last row succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TWebpLosslessHeader header;
    const bool known = tolv::readWebpLosslessHeader(data, size, header);
    int32_t rows = 0;
    // Every word of each row is read, so the sanitizers see a row shorter than its width.
    volatile uint32_t seen = 0;
    const tolv::TWebpLosslessFailure failure =
        tolv::decodeWebpLossless(data, size, size % 2 == 0, [&](int32_t y, const uint32_t* row) {
            if (!known || y != rows || y >= header.height)
                std::abort();
            for (int32_t x = 0; x < header.width; ++x)
                seen = row[x];
            ++rows;
            return true;
        });
    if ((failure == tolv::TWebpLosslessFailure::none) != (known && rows == header.height))
        std::abort();
    return 0;
}
