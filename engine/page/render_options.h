#pragma once

#include <cstdint>

namespace tolv {

// What a full-resolution composite of the document draws and how. Every flattened use of a
// document passes one; the export options begin with these fields.
struct TRenderOptions {
    // 0xAARRGGBB colour every band starts from.
    uint32_t background = 0xffffffff;
    // The paint colour of 1-bit and 8-bit layers becomes black or white by its luminance.
    uint8_t monochromeColors = 0;
    // 8-bit layers are drawn as grey values even when their halftone would draw them as dots.
    uint8_t halftoneAsGray = 0;
    // The paint colour of 1-bit and 8-bit layers becomes opaque black.
    uint8_t blackCoverage = 0;
    uint8_t includeDrafts = 0;
    // Vector objects are rendered with their non-printing guide marks.
    uint8_t vectorGuides = 0;
    // Text layers are left out.
    uint8_t excludeText = 0;
    // The finished composite goes through the document's colour management.
    uint8_t colorManaged = 0;
    uint8_t reserved = 0;
    // Colour tolerance of the colour-difference mask.
    int32_t tolerance = 1;
    // -1 draws every layer; another id draws only that layer and what belongs to it, its
    // clipping and masking off for the pass.
    int32_t folderId = -1;
    // With folderId set, only raster layers and folders are drawn, drafts included.
    uint8_t rasterOnly = 0;
};

} // namespace tolv
