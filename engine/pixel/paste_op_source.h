#pragma once

#include "engine/pixel/paste_op.h"

#include <cstdint>

namespace tolv {

// False for the ops that change the destination where the source is empty, so the tiled paste
// code may skip empty source rows and tiles only when this is true.
inline bool opSkipsEmptySource(PasteOp op)
{
    return op != PASTE_COPY && op != PASTE_ERASE_OUTSIDE && op != PASTE_FILL_UNCOVERED
        && op != PASTE_ERASE_ALPHA_OUTSIDE;
}

// True for the ops that leave every destination pixel as it is under a source pixel of 0 (a
// transparent source gives a zero weight), so that a run of such pixels may be skipped inside a
// row, not only a whole empty row: the normal ops, OR, and the blend-mode ops of both families
// but the inverse ones.
inline bool opKeepsUnderClearSource(PasteOp op)
{
    if (op == PASTE_NORMAL || op == PASTE_NORMAL_ALPHA || op == PASTE_OR)
        return true;
    const bool keptMode = op >= PASTE_ADD && op <= PASTE_LUMINOSITY && op != PASTE_INVERSE;
    const bool fullMode = op >= PASTE_MUL_ALPHA && op <= PASTE_LUMINOSITY_ALPHA && op != PASTE_INVERSE_ALPHA;
    return keptMode || fullMode;
}

// True for the ops whose compositors onto 32-bit pixels (from 32-bit, 8-bit coverage and 1-bit
// rows) leave every opaque destination pixel opaque, whatever the source, colour and opacity:
// the normal ops and the blend-mode ops of both families. A stack of layers in such ops over an
// opaque background stays opaque.
inline bool opKeepsDestinationOpaque(PasteOp op)
{
    return op == PASTE_NORMAL || (op >= PASTE_ADD && op <= PASTE_LUMINOSITY)
        || (op >= PASTE_NORMAL_ALPHA && op <= PASTE_LUMINOSITY_ALPHA);
}

} // namespace tolv
