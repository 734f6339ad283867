#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// The attribute block of a layer, copied whole (name included) when one layer's attributes are
// recorded for undo. The field names are the keys the document file stores them under.
struct TLayerAttributes {
    // Blend mode 0..18; 0 "through" is for folders only.
    int32_t mode = 1;
    uint8_t visible = 1;
    uint8_t alpha = 255;
    // Colour of a 1-bit or 8-bit layer's pixels, 0xAARRGGBB.
    uint32_t color = 0xff000000u;
    uint8_t draft = 0;
    uint8_t locked = 0;
    uint8_t clipping = 0;
    uint8_t protectAlpha = 0;
    // Canvas position of the layer image's top-left pixel: multiples of 128, at most 0.
    int32_t ofsx = 0;
    int32_t ofsy = 0;
    // Sub-pixel move pending while a move is dragged; not saved.
    double moveOffsetX = 0.0;
    double moveOffsetY = 0.0;
    uint8_t masking = 0;
    // 0: lowers the clip base's alpha where this layer is painted (created as "Mask");
    // 1: keeps the base only where this layer is painted (created as "Stencil").
    int32_t maskingType = 0;
    // Edge effect: 0 none, 1 "wcEdge", 2 "wcEdge2".
    int32_t effect = 0;
    int32_t wcEdgePx = 3;
    int32_t wcEdgeAlpha = 255;
    // Halftone screen of an 8-bit layer: 0 none, 1 circle, 2 x lines, 3 y lines.
    int32_t halftoneType = 0;
    // Lines per inch.
    int32_t halftoneLine = 60;
    // 0 tone from the pixel values, 1 one fixed tone.
    int32_t halftoneDensityType = 0;
    // Percent.
    int32_t halftoneDensityValue = 10;
    int32_t halftoneOriginX = 0;
    int32_t halftoneOriginY = 0;
    // Anti-aliasing of a vector layer's objects: 0 each object's own, 1 on, 2 off.
    int32_t aa = 0;
    std::u16string name;
};

} // namespace tolv
