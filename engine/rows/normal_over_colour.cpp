/*
 * Lays a source row over one constant colour: whole vector blocks go through the op 6 block
 * kernel, the remaining pixels through the single-word kernel.
 */
#include "engine/rows/normal_over_colour.h"

#include <cstring>

#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/rows/normal_kept_blocks.h"
#include "engine/rows/row_loop.h"

namespace tolv {

void blendRow32NormalOverColour(const uint32_t* src, uint32_t* dst, int32_t count, uint32_t colour, uint32_t o)
{
    const int32_t done = rowBlocksIsa(kernelIsa(), count, [src, dst, colour, o]<class V>(int32_t i) {
        using U = typename V::u32;
        U s;
        std::memcpy(&s, src + i, sizeof s);
        U out;
        // The colour may have any alpha, so opaqueDestination stays at its default of false.
        normalKeptBlockValue<V>(s, U{} + colour, o, out);
        std::memcpy(dst + i, &out, sizeof out);
    });
    for (int32_t i = done; i < count; ++i)
        dst[i] = blendNormalKeptWord(colour, src[i], o);
}

} // namespace tolv
