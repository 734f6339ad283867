/*
 * Builds circle patterns in an 8-bit mask, combining discs by overwriting, multiplying, erasing or
 * adding, and then paints the colour through the finished mask. Each painter must size the tile
 * first, because its masks take their dimensions from it.
 */
#include <initializer_list>

#include "engine/draw/ring_set8.h"
#include "engine/filter/japanese_patterns.h"
#include "engine/filter/pattern_tile.h"
#include "engine/geometry/disc_param.h"
#include "engine/image/blend_image8.h"
#include "engine/image/colour_blend_param.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"

// Patterns built as 8-bit coverage first and painted through it in one pass, so that shapes
// cut out of other shapes leave soft edges.

namespace tolv {

namespace {

CImage8 wagaraMaskFor(const CImage32& tile)
{
    CImage8 mask(tile.width, tile.height);
    mask.fill(0);
    return mask;
}

// The value is the coverage the disc writes: 255 adds a shape, while 0 cuts one out of what the
// mask already holds.
void wagaraDisc(CImage8& mask, double cx, double cy, double r, uint8_t value, int32_t antiAlias)
{
    TDiscParam disc;
    disc.value = value;
    disc.antialias = uint8_t(antiAlias != 0);
    mask.fillCircle(cx, cy, r, disc);
}

void wagaraPaintMask(CImage32& tile, const CImage8& mask, uint32_t colour)
{
    TColorBlendParam paint;
    paint.color = colour;
    paint.paintCoverage(tile, 0, 0, mask);
}

void wagaraCombine(CImage8& dst, const CImage8& src, PasteOp op)
{
    TBlendParam blend;
    blend.op = op;
    blend.opacity = 255;
    blendImage8(blend, dst, 0, 0, src);
}

} // namespace

void drawSeigaiha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t)
{
    startPatternTile(tile, 2 * s, s, background);
    CImage8 mask = wagaraMaskFor(tile);
    // The side centres use 2 * half rather than s, so with s = 21 they lie at y = 20, exactly half
    // = 10 below the first centre.
    const int32_t half = s / 2;
    drawRingSet(mask, s, half, s);
    drawRingSet(mask, 0, 2 * half, s);
    drawRingSet(mask, 2 * s, 2 * half, s);
    // This centre is one tile height below the first, so it supplies the part of that ring set
    // which reaches up from the next tile.
    drawRingSet(mask, s, s + half, s);
    wagaraPaintMask(tile, mask, colour);
}

void drawSippou(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, s, s, background);
    const int32_t r = s / 2;
    CImage8 corners = wagaraMaskFor(tile);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{s, 0}, std::pair{0, s}, std::pair{s, s}})
        wagaraDisc(corners, x, y, r, 255, antiAlias);
    CImage8 middle = wagaraMaskFor(tile);
    wagaraDisc(middle, r, r, r, 255, antiAlias);
    // Multiplying keeps coverage where a corner disc and the middle disc overlap, which leaves
    // four petals; the edges stay soft because partial coverages multiply too.
    wagaraCombine(corners, middle, PASTE_MUL);
    wagaraPaintMask(tile, corners, colour);
}

void drawSippou2(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, s, s, background);
    const int32_t d = s / 2;
    CImage8 result = wagaraMaskFor(tile);
    for (const auto& [x, y] : {std::pair{d, d}, std::pair{0, 0}, std::pair{s, 0}, std::pair{0, s}, std::pair{s, s}}) {
        // Each ring gets masks of its own, so erasing its inside can't cut into rings already
        // gathered in result. With s = 100 the radii are 53.5 and 46.5, a ring 7 pixels wide
        // centred on d = 50.
        CImage8 outer = wagaraMaskFor(tile);
        wagaraDisc(outer, x, y, 1.07 * d, 255, antiAlias);
        CImage8 inner = wagaraMaskFor(tile);
        wagaraDisc(inner, x, y, 0.93 * d, 255, antiAlias);
        wagaraCombine(outer, inner, PASTE_ERASE);
        wagaraCombine(result, outer, PASTE_ADD);
    }
    wagaraPaintMask(tile, result, colour);
}

void drawHundouTsunagi(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, s, s, background);
    CImage8 mask = wagaraMaskFor(tile);
    wagaraDisc(mask, s / 2.0, s / 2.0, s / 2.0, 255, antiAlias);
    // The zero discs must follow the full one, since they bite into it from two opposite corners;
    // the other two sides keep their round outline.
    wagaraDisc(mask, 0, 0, s / 2.0, 0, antiAlias);
    wagaraDisc(mask, s, s, s / 2.0, 0, antiAlias);
    wagaraPaintMask(tile, mask, colour);
}

} // namespace tolv
