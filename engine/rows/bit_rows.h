#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Row functions of 1-bit rows (bit order of the bit-run primitives). Null rows and counts of
// 0 or less do nothing; an op a function does not handle leaves the destination unchanged.
// Of the blend record only the op is read.

// 1-bit onto 1-bit: 0 copy, 1 and 35 AND, 2 and 34 OR, 3 XOR, 4 clear where the source is set.
void blendRow1(const TBlendParam& param, const uint8_t* src, int32_t srcBit, uint8_t* dst, int32_t dstBit,
               int32_t count);

// 1-bit onto 8-bit: op 0 writes 255 or 0 by the bit, op 2 writes 255 where the bit is set.
void blendRow1To8(const TBlendParam& param, const uint8_t* src, int32_t srcBit, uint8_t* dst, int32_t dstIndex,
                  int32_t count);

// 32-bit pixels onto 1-bit: pixels with alpha of 128 or more mark dark (op 6 sets the bit,
// clears it for light ones) or clear dark ones (op 4).
void blendRow32To1(const TBlendParam& param, const uint32_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstBit,
                   int32_t count);

// 8-bit onto 1-bit, a byte of 128 or more counting as set: op 2 sets, op 4 clears where set,
// op 5 clears where not set.
void blendRow8To1(const TBlendParam& param, const uint8_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstBit,
                  int32_t count);

// Two 8-bit rows read from the same index onto 1-bit: where both are 128 or more op 2 sets
// the bit and op 4 clears it.
void blendRow8PairTo1(const TBlendParam& param, const uint8_t* first, int32_t index, uint8_t* dst, int32_t dstBit,
                      int32_t count, const uint8_t* second);

// Fills a run of bits with the lowest bit b of the value: codes 0 and 2 set the run to b,
// 3 ANDs, 4 ORs and 5 XORs it with b.
void fillRow1(const TRowFill& fill, uint8_t* dst, int32_t startBit, int32_t count);

// Sets the bits of the span between x1 and x2 to the fill bit: from the integer part of the
// lower end, (high - low + 1) truncated in number. Bits before the row start are clipped off;
// the caller keeps the span within the row's end. The fill code is not read.
void fillRow1Span(const TRowFill& fill, uint8_t* dst, double x1, double x2);

} // namespace tolv
