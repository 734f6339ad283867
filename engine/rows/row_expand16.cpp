/*
 * Widens bytes by placing each in the high half of a 16-bit value, so shifting right by 8 returns
 * it exactly.
 */
#include "engine/rows/row_expand16.h"

namespace tolv {

void expandRow8To16(const TBlendParam16& param, const uint8_t* src, int32_t srcIndex, uint16_t* dst, int32_t dstIndex,
                    int32_t count)
{
    if (!src || !dst || count <= 0 || param.op != PASTE_COPY)
        return;
    src += srcIndex;
    dst += dstIndex;
    for (int32_t i = 0; i < count; ++i)
        dst[i] = static_cast<uint16_t>(src[i] << 8);
}

} // namespace tolv
