#include "engine/codec/fastlz.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tolv {

namespace {

constexpr int kFastlzHashLog = 13;
constexpr size_t kFastlzMaxLiteralRun = 32;
constexpr size_t kFastlzMinMatch = 3;
// Level 2 far matches cost four bytes, so shorter ones would not pay for themselves.
constexpr size_t kFastlzMinFarMatch = 5;
constexpr size_t kFastlzLevel1MaxMatch = 264;
// Level 2 offsets (distance - 1) from this value on take the far form.
constexpr size_t kFastlzFarOffsetBase = 8191;
constexpr size_t kFastlzLevel1MaxDistance = 8192;
constexpr size_t kFastlzLevel2MaxDistance = 65535 + 8192;

uint32_t fastlzHash(const uint8_t* p)
{
    const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    return (v * 2654435761u) >> (32 - kFastlzHashLog);
}

// Number of equal bytes of ref and cur, cur running up to end; ref lies before cur.
size_t fastlzCommonLength(const uint8_t* ref, const uint8_t* cur, const uint8_t* end)
{
    const uint8_t* start = cur;
    if constexpr (std::endian::native == std::endian::little) {
        while (end - cur >= 8) {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, ref, 8);
            std::memcpy(&b, cur, 8);
            if (a != b)
                return size_t(cur - start) + size_t(std::countr_zero(a ^ b) >> 3);
            ref += 8;
            cur += 8;
        }
    }
    while (cur < end && *ref == *cur) {
        ++ref;
        ++cur;
    }
    return size_t(cur - start);
}

uint8_t* fastlzEmitLiterals(const uint8_t* src, size_t count, uint8_t* op)
{
    while (count > 0) {
        const size_t run = std::min(count, kFastlzMaxLiteralRun);
        *op++ = uint8_t(run - 1);
        std::memcpy(op, src, run);
        op += run;
        src += run;
        count -= run;
    }
    return op;
}

// One match instruction; level 1 callers keep length at most 264.
template <int Level>
uint8_t* fastlzEmitMatch(size_t length, size_t distance, uint8_t* op)
{
    const size_t offset = distance - 1;
    const bool far = Level == 2 && offset >= kFastlzFarOffsetBase;
    const size_t high = far ? 31 : offset >> 8;
    const size_t field = length - 2;
    if (field < 7) {
        *op++ = uint8_t((field << 5) | high);
    } else {
        *op++ = uint8_t((7 << 5) | high);
        size_t rest = field - 7;
        if constexpr (Level == 2) {
            for (; rest >= 255; rest -= 255)
                *op++ = 255;
        }
        *op++ = uint8_t(rest);
    }
    if (far) {
        const size_t farOffset = offset - kFastlzFarOffsetBase;
        *op++ = 255;
        *op++ = uint8_t(farOffset >> 8);
        *op++ = uint8_t(farOffset & 255);
    } else {
        *op++ = uint8_t(offset & 255);
    }
    return op;
}

// With Probe set, the encoder gives up (returns 0) when the first kFastlzProbeBytes of the input
// take at least as many bytes packed as they hold: data that has not shrunk by then (noise, grain)
// seldom does, and packing it would cost many times its copy for nothing.
constexpr size_t kFastlzProbeBytes = 8192;

template <int Level, bool Probe = false>
int fastlzCompressLevel(const uint8_t* in, size_t n, uint8_t* out)
{
    constexpr size_t maxDistance = Level == 1 ? kFastlzLevel1MaxDistance : kFastlzLevel2MaxDistance;
    // Positions of the latest 3-byte sequences by hash; a stale or colliding entry is only a
    // candidate, every match is verified byte by byte.
    std::array<uint32_t, size_t(1) << kFastlzHashLog> table{};
    const uint8_t* end = in + n;
    uint8_t* op = out;
    size_t anchor = 0;
    // The first byte always opens a literal run, which carries the level bits. Inputs under four
    // bytes never reach the loop and come out as one literal run.
    size_t ip = 1;
    bool probed = !Probe || n <= kFastlzProbeBytes;
    while (ip + kFastlzMinMatch <= n) {
        if (!probed && ip >= kFastlzProbeBytes) {
            // The literals not yet written take one control byte in 32.
            const size_t pending = ip - anchor;
            if (size_t(op - out) + pending + (pending + kFastlzMaxLiteralRun - 1) / kFastlzMaxLiteralRun >= ip)
                return 0;
            probed = true;
        }
        const uint32_t h = fastlzHash(in + ip);
        const size_t ref = table[h];
        table[h] = uint32_t(ip);
        const size_t distance = ip - ref;
        if (distance > maxDistance || in[ref] != in[ip] || in[ref + 1] != in[ip + 1] || in[ref + 2] != in[ip + 2]) {
            ++ip;
            continue;
        }
        size_t length =
            kFastlzMinMatch + fastlzCommonLength(in + ref + kFastlzMinMatch, in + ip + kFastlzMinMatch, end);
        if (Level == 2 && distance - 1 >= kFastlzFarOffsetBase && length < kFastlzMinFarMatch) {
            ++ip;
            continue;
        }
        op = fastlzEmitLiterals(in + anchor, ip - anchor, op);
        ip += length;
        if constexpr (Level == 1) {
            // Long level 1 matches are split; no piece may be left shorter than the minimum.
            while (length > kFastlzLevel1MaxMatch) {
                const size_t piece = std::min(kFastlzLevel1MaxMatch, length - kFastlzMinMatch);
                op = fastlzEmitMatch<Level>(piece, distance, op);
                length -= piece;
            }
        }
        op = fastlzEmitMatch<Level>(length, distance, op);
        anchor = ip;
        // Index the tail of the match so that the next search can start from it.
        if (ip + kFastlzMinMatch <= n) {
            table[fastlzHash(in + ip - 2)] = uint32_t(ip - 2);
            table[fastlzHash(in + ip - 1)] = uint32_t(ip - 1);
        }
    }
    op = fastlzEmitLiterals(in + anchor, n - anchor, op);
    out[0] |= uint8_t((Level - 1) << 5);
    return int(op - out);
}

template <int Level>
int fastlzDecompressLevel(const uint8_t* in, size_t length, uint8_t* out, size_t maxout)
{
    size_t ip = 0;
    size_t op = 0;
    size_t ctrl = in[ip++] & 31;
    for (;;) {
        if (ctrl < 32) {
            const size_t run = ctrl + 1;
            if (run > length - ip || run > maxout - op)
                return 0;
            std::memcpy(out + op, in + ip, run);
            ip += run;
            op += run;
        } else {
            uint64_t count = (ctrl >> 5) + 2;
            if ((ctrl >> 5) == 7) {
                size_t code;
                do {
                    if (ip >= length)
                        return 0;
                    code = in[ip++];
                    count += code;
                    // Also stops a long run of 255s from growing the count without end.
                    if (count > maxout - op)
                        return 0;
                } while (Level == 2 && code == 255);
            }
            if (ip >= length)
                return 0;
            const size_t low = in[ip++];
            size_t offset = ((ctrl & 31) << 8) + low;
            if (Level == 2 && low == 255 && (ctrl & 31) == 31) {
                if (length - ip < 2)
                    return 0;
                offset = ((size_t(in[ip]) << 8) | in[ip + 1]) + kFastlzFarOffsetBase;
                ip += 2;
            }
            const size_t distance = offset + 1;
            if (distance > op || count > maxout - op)
                return 0;
            const size_t len = size_t(count);
            uint8_t* dst = out + op;
            const uint8_t* src = dst - distance;
            if (distance == 1) {
                std::memset(dst, *src, len);
            } else {
                // A match longer than its distance repeats the distance's bytes. Copying from the
                // match start in chunks whose starts stay multiples of the distance keeps every
                // chunk clear of the bytes it writes, and each chunk doubles what can be copied.
                size_t done = 0;
                while (done < len) {
                    const size_t n = std::min(done + distance, len - done);
                    std::memcpy(dst + done, src, n);
                    done += n;
                }
            }
            op += len;
        }
        if (ip >= length)
            break;
        ctrl = in[ip++];
    }
    return int(op);
}

// The decoder's walk over the instructions without writing anything: the output is followed only
// as far as whether it is one unit-byte value repeated, which the first unit bytes define. A match
// copies from distance d, so on output that repeats the value it keeps doing so exactly when the
// value read d bytes back equals the value at each position, which depends on the position modulo
// the unit only: one unit of positions past the value's definition says it for the whole match.
template <int Level>
bool fastlzRepeatLevel(const uint8_t* in, size_t length, size_t expected, size_t unit, uint8_t* value)
{
    size_t ip = 0;
    size_t op = 0;
    size_t ctrl = in[ip++] & 31;
    for (;;) {
        if (ctrl < 32) {
            const size_t run = ctrl + 1;
            if (run > length - ip || run > expected - op)
                return false;
            for (size_t k = 0; k < run; ++k, ++op) {
                const uint8_t b = in[ip + k];
                if (op < unit)
                    value[op] = b;
                else if (b != value[op % unit])
                    return false;
            }
            ip += run;
        } else {
            uint64_t count = (ctrl >> 5) + 2;
            if ((ctrl >> 5) == 7) {
                size_t code;
                do {
                    if (ip >= length)
                        return false;
                    code = in[ip++];
                    count += code;
                    if (count > expected - op)
                        return false;
                } while (Level == 2 && code == 255);
            }
            if (ip >= length)
                return false;
            const size_t low = in[ip++];
            size_t offset = ((ctrl & 31) << 8) + low;
            if (Level == 2 && low == 255 && (ctrl & 31) == 31) {
                if (length - ip < 2)
                    return false;
                offset = ((size_t(in[ip]) << 8) | in[ip + 1]) + kFastlzFarOffsetBase;
                ip += 2;
            }
            const size_t distance = offset + 1;
            if (distance > op || count > expected - op)
                return false;
            const size_t end = op + size_t(count);
            size_t checked = 0;
            for (size_t q = op; q < end && checked < unit; ++q) {
                const uint8_t b = value[(q - distance) % unit];
                if (q < unit)
                    value[q] = b;
                else if (b != value[q % unit])
                    return false;
                else
                    ++checked;
            }
            op = end;
        }
        if (ip >= length)
            break;
        ctrl = in[ip++];
    }
    return op == expected;
}

} // namespace

int fastlzCompress(int level, const void* input, int length, void* output)
{
    if (!input || !output || length <= 0)
        return 0;
    const auto* in = static_cast<const uint8_t*>(input);
    auto* out = static_cast<uint8_t*>(output);
    if (level == 1)
        return fastlzCompressLevel<1>(in, size_t(length), out);
    if (level == 2)
        return fastlzCompressLevel<2>(in, size_t(length), out);
    return 0;
}

int fastlzCompressIfShorter(const void* input, int length, void* output)
{
    if (!input || !output || length <= 0)
        return 0;
    const auto* in = static_cast<const uint8_t*>(input);
    auto* out = static_cast<uint8_t*>(output);
    const int packed = length < 65536 ? fastlzCompressLevel<1, true>(in, size_t(length), out)
                                      : fastlzCompressLevel<2, true>(in, size_t(length), out);
    return packed < length ? packed : 0;
}

int fastlzCompressAuto(const void* input, int length, void* output)
{
    return fastlzCompress(length < 65536 ? 1 : 2, input, length, output);
}

int fastlzDecompress(const void* input, int length, void* output, int maxout)
{
    if (!input || !output || length <= 0 || maxout <= 0)
        return 0;
    const auto* in = static_cast<const uint8_t*>(input);
    auto* out = static_cast<uint8_t*>(output);
    const int level = (in[0] >> 5) + 1;
    if (level == 1)
        return fastlzDecompressLevel<1>(in, size_t(length), out, size_t(maxout));
    if (level == 2)
        return fastlzDecompressLevel<2>(in, size_t(length), out, size_t(maxout));
    return 0;
}

bool fastlzDecodesToRepeat(const void* input, int length, int expected, int unit, uint8_t* value)
{
    if (!input || !value || length <= 0 || unit <= 0 || expected < unit || expected % unit != 0)
        return false;
    const auto* in = static_cast<const uint8_t*>(input);
    const int level = (in[0] >> 5) + 1;
    if (level == 1)
        return fastlzRepeatLevel<1>(in, size_t(length), size_t(expected), size_t(unit), value);
    if (level == 2)
        return fastlzRepeatLevel<2>(in, size_t(length), size_t(expected), size_t(unit), value);
    return false;
}

} // namespace tolv
