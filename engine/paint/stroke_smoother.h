#pragma once

#include "engine/paint/brush_info.h"

namespace tolv {

// The stroke input of the paint state: pen samples go through it to the brush it is bound to.
class StrokeSmoother {
public:
    explicit StrokeSmoother(TBrushInfo* bound)
        : brush(bound)
    {
    }
    StrokeSmoother(const StrokeSmoother&) = delete;
    StrokeSmoother& operator=(const StrokeSmoother&) = delete;

    // The brush record the input draws with; never null.
    TBrushInfo& getBrush() const { return *brush; }
    void bind(TBrushInfo* bound) { brush = bound; }

private:
    TBrushInfo* brush; // not owned
};

} // namespace tolv
