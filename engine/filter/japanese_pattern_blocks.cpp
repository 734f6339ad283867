/*
 * Paints patterns made of bars, dots, squares and wavy lines into one repeat unit. Each painter
 * first has startPatternTile set the size and background, then draws its shapes over it. Shapes on
 * an edge are placed so that the opposite edge carries the matching part, which makes copies of
 * the unit join.
 */
#include <algorithm>
#include <cmath>

#include "engine/filter/japanese_patterns.h"
#include "engine/filter/pattern_tile.h"
#include "engine/geometry/polygon.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"

// Patterns of rectangles, discs and spans.

namespace tolv {

namespace {

// One block of four parallel bars; across is true for horizontal bars.
void wagaraBars(CImage32& block, int32_t s, uint32_t colour, bool across, bool smooth)
{
    // Fractional bars: s = 20 gives thickness 2.5 and margin 1.25, so the bars start at 1.25,
    // 6.25, 11.25 and 16.25, and the last ends at 18.75, the same margin from the far side.
    if (smooth) {
        TFillParam param;
        param.antialias = 1;
        param.supersample = 1;
        const double f = s / 8.0;
        const double g = f / 2;
        for (int32_t i = 0; i < 4; ++i) {
            const double lo = 2 * f * i + g;
            const double hi = lo + f;
            const double end = s - g;
            const TPointList bar = across ? TPointList{{g, lo}, {end, lo}, {end, hi}, {g, hi}}
                                          : TPointList{{lo, g}, {hi, g}, {hi, end}, {lo, end}};
            block.fillPolygon(bar, colour, 255, param);
        }
        return;
    }
    // Whole-pixel bars: s = 16 gives f = 1 and g = 2, so bars 2 thick and 14 long start at 1, 5, 9
    // and 13.
    const int32_t f = s / 16;
    const int32_t g = s / 8;
    for (int32_t i = 0; i < 4; ++i) {
        if (across)
            block.fillRect(f, f + 2 * g * i, s - g, g, colour);
        else
            block.fillRect(f + 2 * g * i, f, g, s - g, colour);
    }
}

} // namespace

void drawSankiKuzushi(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    // When s divides by 8 the bar thickness s / 8 is a whole number of pixels, so plain rectangles
    // are used even with smoothing on.
    const bool smooth = antiAlias != 0 && s % 8 != 0;
    CImage32 across;
    startPatternTile(across, s, s, background);
    wagaraBars(across, s, colour, true, smooth);
    CImage32 down;
    startPatternTile(down, s, s, background);
    wagaraBars(down, s, colour, false, smooth);
    startPatternTile(tile, 2 * s, 2 * s, background);
    // Equal blocks sit on the diagonals, so horizontal and vertical bars alternate both inside the
    // tile and across its edges.
    tile.copy(0, 0, across);
    tile.copy(s, s, across);
    tile.copy(s, 0, down);
    tile.copy(0, s, down);
}

void drawPolkaDots(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t density, int32_t antiAlias)
{
    startPatternTile(tile, s, s, background);
    const double r = std::clamp(density, 5, 100) / 200.0 * s;
    const double S = s;
    // The corner dots are cut to quarters by the tile, and four neighbouring tiles put them
    // together into a whole dot.
    for (const auto& [x, y] :
         {std::pair{0.0, 0.0}, std::pair{S, 0.0}, std::pair{0.0, S}, std::pair{S, S}, std::pair{S / 2, S / 2}})
        tile.fillCircle(x, y, r, colour, 255, antiAlias != 0);
}

void drawSuriBitta(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, s, s, background);
    const double S = s;
    TPolygon square;
    square.setRoundRectRotated(S / 2, S / 2, 0.85 * S, 0.85 * S, 0, 0.4);
    TFillParam param;
    param.antialias = uint8_t(antiAlias);
    param.supersample = uint8_t(antiAlias);
    // The square goes down at about half opacity (128), then the small disc covers its centre at
    // full opacity, so the order matters.
    tile.fillPolygon(square.points, colour, 128, param);
    tile.fillCircle(S / 2, S / 2, 0.15 * S, colour, 255, antiAlias != 0);
}

void drawCheckerBoard(CImage32& tile, int32_t s, uint32_t colour, uint32_t background)
{
    startPatternTile(tile, 2 * s, 2 * s, background);
    tile.fillRect(0, 0, s, s, colour);
    tile.fillRect(s, s, s, s, colour);
}

void drawTatewaku(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    const int32_t n = int32_t(2.5 * s);
    // For s = 0 the height is still 1, while the loop below runs n = 0 times and so never divides
    // by zero.
    startPatternTile(tile, s, std::max(n, 1), background);
    const double S = s;
    for (int32_t i = 0; i < n; ++i) {
        // One full cosine spans the n rows, so row n would equal row 0 and the tiles join
        // vertically. The second line mirrors the first: with S = 56 their centres are 22 and 34
        // at the top, and 6 and 50 halfway down.
        const double c = std::cos(2 * M_PI * i / n) * S / 7;
        const double spans[2][2] = {{c + S / 4 - S / 16, c + S / 4 + S / 16},
                                    {3 * S / 4 - c - S / 16, 3 * S / 4 - c + S / 16}};
        for (const auto& span : spans) {
            if (antiAlias)
                tile.drawHSpanAA(span[0], span[1], i, colour, 255);
            else
                tile.drawHLine(int32_t(span[0]), int32_t(span[1]), i, colour, 255);
        }
    }
}

} // namespace tolv
