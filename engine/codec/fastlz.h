#pragma once

#include <cstdint>

// FastLZ block codec (levels 1 and 2), byte-compatible with the FastLZ block format.
//
// A block is a series of instructions. The top three bits of the first byte hold the level minus
// one (0: level 1, 1: level 2); the first instruction is always a literal run and its low five
// bits are its control value. Every other instruction starts with a control byte:
//  - ctrl < 32: a literal run of ctrl + 1 bytes follows.
//  - otherwise a match of (ctrl >> 5) + 2 bytes, copied from distance ((ctrl & 31) << 8) + next + 1
//    back in the output. A length field of 7 is extended: level 1 adds one byte (at most 264 in
//    all), level 2 adds bytes up to and including the first one below 255. In level 2 a match whose
//    high distance bits are 31 and whose low distance byte is 255 takes two further bytes (big
//    endian) as its distance minus 8192, reaching 65535 + 8192 bytes back. Level 1 reaches 8192.
// Matches may overlap their own output (distance 1 repeats the previous byte).

namespace tolv {

// Compresses length bytes of input at level 1 or 2 into output and returns the compressed size;
// 0 for an empty or negative length, a null buffer or a level other than 1 and 2. The output
// buffer must hold at least max(66, length * 1.05) bytes: the encoder never writes more than
// length + length / 32 + 1 bytes, and it cannot be told a smaller limit.
int fastlzCompress(int level, const void* input, int length, void* output);

// The level choice the tile writers use: level 1 for inputs below 65536 bytes, level 2 from 65536
// (so 32-bit tiles use level 2, 8-bit and 1-bit tiles level 1). Same output contract.
int fastlzCompressAuto(const void* input, int length, void* output);

// fastlzCompressAuto for data kept in memory, which may stay unpacked: 0 when the block would not be
// shorter than the input, or when its first 8 KiB have not shrunk (then the rest is not packed at
// all). Otherwise the same block as fastlzCompressAuto.
int fastlzCompressIfShorter(const void* input, int length, void* output);

// Decompresses a block of length bytes into output, writing at most maxout bytes, and returns the
// decompressed size. Returns 0 for any malformed block: empty input, a level other than 1 or 2, an
// instruction cut short by the end of the input (trailing bytes that do not make a whole
// instruction included), a match reaching before the start of the output, or output beyond maxout.
// Nothing outside input[0, length) is read and nothing outside output[0, maxout) is written; after
// a failure the output may hold a partly decoded prefix. A block cut at an instruction boundary is
// itself a valid block and decodes to the matching prefix of the original data.
int fastlzDecompress(const void* input, int length, void* output, int maxout);

// Whether the block decodes, as fastlzDecompress with maxout = expected would, to exactly expected
// bytes that repeat one value of unit bytes (expected a multiple of unit), found without writing
// the output: the value's unit bytes go to value (undefined when the answer is false). False for a
// malformed block and for any other size or content. Reads as fastlzDecompress does.
bool fastlzDecodesToRepeat(const void* input, int length, int expected, int unit, uint8_t* value);

} // namespace tolv
