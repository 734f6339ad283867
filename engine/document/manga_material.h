#pragma once

#include <cstdint>

#include "engine/document/material_placement.h"
#include "engine/image/image_tile.h"

namespace tolv {

// One material placed on a layer: a picture (type 0) or a comic panel frame drawn as a
// rectangle (type 1) or a polygon (type 2). The layer's material list creates and deletes it.
class CMangaMaterial {
public:
    CMangaMaterial() = default;
    CMangaMaterial(const CMangaMaterial&) = delete;
    CMangaMaterial& operator=(const CMangaMaterial&) = delete;

    // The picture of an image material; empty for frames.
    CImageTile<CImage32> image;
    uint32_t type = 0;
    TMaterialPlacement placement;
};

} // namespace tolv
