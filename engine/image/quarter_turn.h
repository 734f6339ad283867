#pragma once

#include <cstdint>

namespace tolv {

// The five exact permutations of an image, numbered as the document's rotate command numbers
// them. Pixel (x, y) of a W x H image goes to:
enum class TQuarterTurn : int32_t {
    right = 0,      // (H - 1 - y, x), the image becomes H x W
    left = 1,       // (y, W - 1 - x), the image becomes H x W
    mirror = 2,     // (W - 1 - x, y)
    upsideDown = 3, // (x, H - 1 - y)
    half = 4,       // (W - 1 - x, H - 1 - y)
};

inline bool turnSwapsSides(TQuarterTurn turn)
{
    return turn == TQuarterTurn::right || turn == TQuarterTurn::left;
}

// Where pixel (x, y) of a W x H image lands.
inline void turnTarget(TQuarterTurn turn, int32_t w, int32_t h, int32_t x, int32_t y, int32_t& tx, int32_t& ty)
{
    switch (turn) {
    case TQuarterTurn::right:
        tx = h - 1 - y;
        ty = x;
        break;
    case TQuarterTurn::left:
        tx = y;
        ty = w - 1 - x;
        break;
    case TQuarterTurn::mirror:
        tx = w - 1 - x;
        ty = y;
        break;
    case TQuarterTurn::upsideDown:
        tx = x;
        ty = h - 1 - y;
        break;
    case TQuarterTurn::half:
        tx = w - 1 - x;
        ty = h - 1 - y;
        break;
    }
}

// Which pixel of the W x H source lands on (tx, ty) of the turned image.
inline void turnSource(TQuarterTurn turn, int32_t w, int32_t h, int32_t tx, int32_t ty, int32_t& x, int32_t& y)
{
    switch (turn) {
    case TQuarterTurn::right:
        x = ty;
        y = h - 1 - tx;
        break;
    case TQuarterTurn::left:
        x = w - 1 - ty;
        y = tx;
        break;
    case TQuarterTurn::mirror:
        x = w - 1 - tx;
        y = ty;
        break;
    case TQuarterTurn::upsideDown:
        x = tx;
        y = h - 1 - ty;
        break;
    case TQuarterTurn::half:
        x = w - 1 - tx;
        y = h - 1 - ty;
        break;
    }
}

} // namespace tolv
