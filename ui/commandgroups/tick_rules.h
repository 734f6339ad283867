#pragma once

#include <cstdint>

// The spacing of marching-ants redraws after one that took d milliseconds: 150, or 500 above 100,
// 1000 above 200 and 1500 above 300, so that a slow outline never floods the event loop.
int64_t selectionAnimationSpacing(int64_t d);

// The view scroll of one auto-scroll tick with the pointer at (x, y) in a w x h view: 30 pixels
// towards an edge the pointer is within 2 pixels of (the right or bottom edge wins when both hold).
struct TAutoScrollStep {
    int32_t dx = 0;
    int32_t dy = 0;
};
TAutoScrollStep autoScrollStep(int32_t x, int32_t y, int32_t w, int32_t h);
