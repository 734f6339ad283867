#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// The record's paint colour through an 8-bit coverage row onto 32-bit BGRA pixels (brush dabs,
// shape and selection fills, 8-bit layers). An op a compositor does not handle changes nothing,
// as does a null row or a count of 0 or less.

// Coverage cover[coverIndex + i] for dst[dstIndex + i]. A paint colour of 0 paints opaque black.
void blendRowByMode(const TLayerBlend& blend, const uint8_t* cover, int32_t coverIndex, uint32_t* dst, int32_t dstIndex,
                    int32_t count);

// The same over count pixels of under written into dst (rows that do not overlap): dst[i] is
// what under[i] becomes through cover[i].
void blendRowByModeOnto(const TLayerBlend& blend, const uint8_t* cover, const uint32_t* under, uint32_t* dst,
                        int32_t count);

// Ops 6, 40 and 30 through coverage times mask; offset indexes both byte rows. The paint colour
// is used as stored.
void blendRowByModeMasked(const TLayerBlend& blend, const uint8_t* cover, int32_t offset, uint32_t* dst,
                          int32_t dstIndex, int32_t count, const uint8_t* mask);

// Ops 0, 6 and 40 from a horizontally scaled coverage row: dst[dstIndex + i] takes
// cover[(start + i × step) >> 16], 16.16 fixed point in unsigned 32-bit arithmetic (sources up
// to 65536 pixels wide). The paint colour is used as stored.
void blendRowByModeScaled(const TLayerBlend& blend, const uint8_t* cover, uint32_t* dst, int32_t dstIndex,
                          int32_t count, int32_t start, int32_t step);

} // namespace tolv
