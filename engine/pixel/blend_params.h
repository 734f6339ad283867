#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/pixel/fill_op.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
template <class TileImage>
class CImageTile;

inline constexpr uint8_t defaultOpacity32 = 255;
inline constexpr uint8_t defaultOpacity8 = 255;
inline constexpr uint8_t defaultOpacity1 = 255;

// These records live only in memory and are never written to a file, so they keep natural
// alignment: fields bound by reference (std::min, test macros) must not be misaligned.

// Blend parameters of a 32-bit destination. The row compositors read op, opacity,
// colorKey and color; the tiled-image code uses rowSlot and grows touchedRect.
struct TLayerBlend {
    PasteOp op = PASTE_COPY;
    uint8_t opacity = defaultOpacity32;
    uint32_t colorKey = 0; // op 33: source pixels equal to it are skipped
    uint32_t color = 0;    // paint colour of coverage sources and of ops 36 and 37
    uint8_t maskSettings[8] = {};
    int32_t reserved = 1;
    uint8_t samplingOffset = 0; // scaled blits start sampling 512/65536 further in
    // Set only by a caller that knows every destination pixel the record goes onto is opaque
    // (alpha 255): the full-alpha ops then take their forms for an opaque canvas without
    // looking at the destination's alphas first. Same bytes as without it.
    bool destinationOpaque = false;
    int32_t rowSlot = -1; // -1: the image's own row buffer; 0..11: a job's scratch buffer
    TRect touchedRect;

    TLayerBlend() = default;
    explicit TLayerBlend(int32_t slot) : rowSlot(slot) {}

    // A tiled layer image onto a plain 32-bit image by this record's op, opacity and colour:
    // the (sx, sy, w, h) rectangle of the source at (dx, dy), or the whole source. 1-bit and
    // 8-bit sources are coverage of color (an 8-bit layer's 0 paints opaque black). Rows are
    // read through the source's buffer of rowSlot; every combined row grows touchedRect from
    // dx to dx + w + 1. False only when clipping leaves nothing.
    bool blendRect1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w,
                    int32_t h);
    bool blendImage1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src);
    bool blendImage8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src);
    bool blendTiled32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx, int32_t sy,
                      int32_t w, int32_t h);
    bool blendImage(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src);
    // The same blends under the names the resampled drawing of materials uses: blendTiledRect1
    // is blendRect1, blendTiled1 blendImage1, blendTiledRect8 blendRect8ToImage32, blendTiled8
    // blendImage8, blendTiledRect32 the rectangle form of blendTiled32, whose whole-image form is
    // blendImage.
    bool blendTiledRect1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx, int32_t sy,
                         int32_t w, int32_t h);
    bool blendTiled1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src);
    bool blendTiledRect8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src, int32_t sx, int32_t sy,
                         int32_t w, int32_t h);
    bool blendTiled8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src);
    bool blendTiledRect32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx, int32_t sy,
                          int32_t w, int32_t h);
    bool blendTiled32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src);
    // The (sx, sy, sw, sh) rectangle of a tiled image drawn scaled to (dx, dy, dw, dh) of a plain
    // 32-bit image, nearest sample by 16.16 steps (rows start 512/65536 further in when
    // samplingOffset is set), by this record's op and opacity; 8-bit and 1-bit sources are
    // coverage of color. Rows are read through the source's buffer of rowSlot (nothing is drawn
    // for a slot without one) and rows without content are skipped when the op keeps the
    // destination under an empty source. False when the rectangles do not overlap or a size is
    // not positive.
    bool blendScaled32(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, CImageTile<CImage32>& src,
                       int32_t sx, int32_t sy, int32_t sw, int32_t sh);
    bool blendScaled8(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, CImageTile<CImage8>& src,
                      int32_t sx, int32_t sy, int32_t sw, int32_t sh);
    bool blendScaled1(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, CImageTile<CImage1>& src,
                      int32_t sx, int32_t sy, int32_t sw, int32_t sh);
    // A plain 32-bit image, or its (sx, sy, w, h) rectangle, onto a plain 32-bit image at
    // (dx, dy) by blendRow32, every row. False only when clipping leaves nothing.
    bool blendImageRect32(CImage32& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy, int32_t w,
                          int32_t h) const;
    bool blendImage32(CImage32& dst, int32_t dx, int32_t dy, const CImage32& src) const;
};

// Blend parameters of an 8-bit or 1-bit destination.
struct TBlendParam {
    PasteOp op = PASTE_COPY;
    uint8_t opacity = defaultOpacity8;
    uint8_t keyValue = 0;  // op 33
    uint8_t fillValue = 0; // ops 25 and 6 of the coverage compositor
    uint8_t reserved = 0;
    uint32_t colorKey = 0; // op 38 of the 32-bit conversion
    int32_t tolerance = 1; // op 38
    uint8_t reserved2 = 0;
    int32_t rowSlot = -1;
    TRect touchedRect;

    TBlendParam() = default;
    explicit TBlendParam(int32_t slot) : rowSlot(slot) {}

    // 32-bit pixels onto plain 1-bit (blendRow32To1) and 8-bit (blendRow32To8) images: the
    // (sx, sy, w, h) rectangle of the source, or all of it, at (dx, dy). From a tiled source
    // the rows are read through its buffer of rowSlot (none for another slot: nothing is
    // written), rows without content are skipped when the op keeps the destination under an
    // empty source, and every written row grows touchedRect from dx to dx + w + 1. False only
    // when clipping leaves nothing.
    bool blendTiled32To1(CImage1& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx, int32_t sy,
                         int32_t w, int32_t h);
    bool blendTiled32To8(CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx, int32_t sy,
                         int32_t w, int32_t h);
    bool blendImageRect32To1(CImage1& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                             int32_t w, int32_t h) const;
    bool blendImage32To1(CImage1& dst, int32_t dx, int32_t dy, const CImage32& src) const;
    bool blendImageRect32To8(CImage8& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                             int32_t w, int32_t h) const;
    bool blendImage32To8(CImage8& dst, int32_t dx, int32_t dy, const CImage32& src) const;
    // Tiled 1-bit onto plain 1-bit (blendRow1) and tiled 8-bit onto plain 8-bit (blendRow8),
    // read through the source's buffer of rowSlot under the same rules.
    bool blendRect1ToImage1(CImage1& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx, int32_t sy,
                            int32_t w, int32_t h);
    bool blendRect8ToImage8(CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src, int32_t sx, int32_t sy,
                            int32_t w, int32_t h);
};

// Fill parameters: a 32-bit colour, or its low byte / lowest bit for 8- and 1-bit rows.
struct TRowFill {
    FillOp op = FillOp::copy;
    uint8_t opacity = 255;
    uint32_t value = 0;
};

} // namespace tolv
