#pragma once

#include "engine/gesture/cursor_kind.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
struct TMangaEventState;
class CMangaLayer;

// The cursor for the current tool, layer, keys and editing state: the brush part, the tool part
// over it, then what overrides any tool (a free transform, held keys, the curve ruler, overlay
// buttons, the colour-picking right button, shape input, a busy edit); the arrow without an
// active layer.
class CMangaEventCursor {
public:
    CMangaEventCursor(const CMangaEvent& owner, const TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventCursor(const CMangaEventCursor&) = delete;
    CMangaEventCursor& operator=(const CMangaEventCursor&) = delete;

    CursorKind getCursorKind() const;

private:
    // The brush part: what a brush-like tool (brush, dot, eraser, clone, selection painting)
    // would show on the layer, ruler and pixel under the pointer, and whether the tool is one
    // (the curve ruler refuses a brush away from its curve). The tool part starts from that code.
    struct TBrushCursor {
        CursorKind code = CursorKind::arrow;
        bool brushLike = false;
    };
    TBrushCursor brushCursorKind(CMangaDocument& document, const CMangaLayer& layer) const;
    CursorKind toolCursorKind(CMangaDocument& document, const CMangaLayer& layer, CursorKind brushCode) const;

    const CMangaEvent& owner_;
    const TMangaEventState& state_;
};

} // namespace tolv
