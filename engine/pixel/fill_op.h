#pragma once

#include <cstdint>

namespace tolv {

// Fill codes: how a fill record's value goes into a row. They are not paste ops (the paste op
// 1 is AND, the fill code 1 a blend); each row fill handles the codes of its depth and leaves
// the row alone for any other.
enum class FillOp : int32_t {
    copy = 0,            // the value stored; 1-bit rows too
    normalKeepAlpha = 1, // blended at the opacity, the destination keeping its alpha (8 bits: blended)
    normal = 2,          // blended at the opacity with alpha compositing (1 bit: stored)
    bitAnd = 3,          // 1-bit rows only
    bitOr = 4,
    bitXor = 5,
    maximum = 6, // 8-bit rows only: the larger of the pixel and the value at the opacity
};

} // namespace tolv
