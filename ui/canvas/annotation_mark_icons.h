#pragma once

#include <cstdint>

namespace tolv {
class CMangaAnnotation;
}

// Loads the five annotation mark icons (off-screen, focused, inactive, active, unread) into the overlay, each
// from its best high-resolution variant for the pixel ratio, smoothly resampled to truncate(16 x ratio)
// pixels square; an icon that cannot be read stays empty and draws nothing. Returns the icon edge.
int32_t loadAnnotationMarkIcons(tolv::CMangaAnnotation& marks, double pixelRatio);
