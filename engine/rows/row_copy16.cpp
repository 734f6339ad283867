/*
 * Stores 16-bit values by one memcpy or one plain loop, with each refusal decided before a value
 * is written.
 */
#include "engine/rows/row_copy16.h"

#include <cstring>

namespace tolv {

void copyRow16(const TBlendParam16& param, const uint16_t* src, int32_t srcIndex, uint16_t* dst, int32_t dstIndex,
               int32_t count)
{
    if (!src || !dst || count <= 0 || param.op != PASTE_COPY)
        return;
    // Both indices count 16-bit values while memcpy counts bytes, so only the length is multiplied
    // by the element size.
    std::memcpy(dst + dstIndex, src + srcIndex, static_cast<size_t>(count) * sizeof(uint16_t));
}

void fillRow16(const TRowFill16& fill, uint16_t* dst, int32_t index, int32_t count)
{
    if (!dst || count <= 0 || fill.op != 0)
        return;
    dst += index;
    for (int32_t i = 0; i < count; ++i)
        dst[i] = fill.value;
}

} // namespace tolv
