// FastLZ blocks as tile lists carry them. The first two bytes give the output bound (up to 64 KiB,
// one 32-bit tile), the rest is the block. The decoder must stay inside its input and its bound,
// and whatever it decodes (or the block itself, when it is refused) must come back unchanged from
// the encoder at both levels within the encoder's documented size. The walk that tells a block of
// one repeated value without decoding it must answer as the decoder does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/codec/fastlz.h"

namespace {

void fastlzFuzzRoundTrip(const uint8_t* plain, int length)
{
    const int room = std::max(66, length + length / 20 + 1);
    const std::unique_ptr<uint8_t[]> packed(new uint8_t[size_t(room)]);
    const std::unique_ptr<uint8_t[]> back(new uint8_t[size_t(length)]);
    for (int level = 0; level <= 2; ++level) {
        const int n = level == 0 ? tolv::fastlzCompressAuto(plain, length, packed.get())
                                 : tolv::fastlzCompress(level, plain, length, packed.get());
        if (n <= 0 || n > length + length / 32 + 1)
            std::abort();
        if (tolv::fastlzDecompress(packed.get(), n, back.get(), length) != length
            || std::memcmp(back.get(), plain, size_t(length)) != 0)
            std::abort();
    }
}

void fastlzFuzzRepeat(const uint8_t* block, int length, const uint8_t* out, int n, int maxout)
{
    for (const int unit : {1, 2, 4}) {
        if (maxout < unit || maxout % unit != 0)
            continue;
        uint8_t value[4] = {};
        const bool repeat = tolv::fastlzDecodesToRepeat(block, length, maxout, unit, value);
        bool want = n == maxout;
        for (int i = unit; want && i < n; ++i)
            want = out[i] == out[i % unit];
        if (repeat != want || (repeat && std::memcmp(value, out, size_t(unit)) != 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (size_t(1) << 20))
        return 0;
    const int maxout = data[0] | data[1] << 8;
    const uint8_t* block = data + 2;
    const int length = int(size - 2);
    // Exactly maxout bytes, so that one byte written past the bound is caught.
    const std::unique_ptr<uint8_t[]> out(new uint8_t[size_t(maxout)]);
    const int n = tolv::fastlzDecompress(block, length, out.get(), maxout);
    if (n < 0 || n > maxout)
        std::abort();
    fastlzFuzzRepeat(block, length, out.get(), n, maxout);
    if (n > 0)
        fastlzFuzzRoundTrip(out.get(), n);
    else if (length > 0)
        fastlzFuzzRoundTrip(block, length);
    return 0;
}
