/*
 * Computes each pattern's corner points in tile coordinates and fills them as polygons, with
 * strokes first widened into bands. Many shapes touch or cross the tile's edge and are completed
 * by a partner on the opposite side, so the coordinates and the size given to startPatternTile
 * must change together. Tile sizes that depend on a square root are brought to whole pixels before
 * the tile is made.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/draw/polygon_path_fill.h"
#include "engine/filter/japanese_patterns.h"
#include "engine/filter/pattern_tile.h"
#include "engine/filter/sayagata.h"
#include "engine/geometry/polygon.h"
#include "engine/image/image32.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"

// Patterns drawn as filled outlines and thick strokes straight into the tile.

namespace tolv {

namespace {

// Fill options of the outlines: the anti-alias flag smooths both the span ends and the rows;
// wholeSpanEnds keeps span ends on whole pixels and smooths only across rows.
TFillParam wagaraFill(int32_t antiAlias, bool wholeSpanEnds)
{
    TFillParam param;
    // setQuality comes first so that the two fields assigned after it keep the values given here.
    param.setQuality(1);
    param.supersample = uint8_t(antiAlias);
    param.antialias = wholeSpanEnds ? 0 : uint8_t(antiAlias);
    return param;
}

void wagaraThickPolyline(CImage32& tile, const TPointList& line, double width, uint32_t colour, TFillParam& param)
{
    TPolygon band;
    band.setThickPolyline(line, width);
    tile.fillPolygon(band.points, colour, 255, param);
}

// Closes the shape by repeating its first point, so the outline must not be empty. It is taken by
// value because of that extra point, which leaves the caller's list unchanged.
void wagaraThickOutline(CImage32& tile, TPointList outline, double width, uint32_t colour, TFillParam& param)
{
    outline.push_back(outline.front());
    TPolygon band;
    band.setThickOutline(outline, width);
    fillPolygonPath(tile, band.points, colour, 255, param);
}

} // namespace

void drawHishiSeigaiha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, 2 * s, s, background);
    TFillParam param = wagaraFill(antiAlias, false);
    const double u = s;
    const double t = u / 15;
    // The rhombus touches the middle of all four tile edges; the lines below run parallel to its
    // sides, at a slope of one half. With s = 60 each stroke is 4 wide.
    wagaraThickOutline(tile, {{u, 0}, {2 * u, u / 2}, {u, u}, {0, u / 2}}, t, colour, param);
    // The first four lines fill the lower corners, the next three are chevrons inside the rhombus
    // with peaks u / 4 apart, and the last six fill the upper corners. Lines meet across the
    // seams: the first leaves the bottom at x = u / 2, just where the tenth enters at the top.
    // Moving one end therefore breaks a line in the neighbouring tile. Ends beyond the tile keep
    // the stroke caps out of sight.
    const TPointList lines[] = {
        {{-u / 2, u / 2}, {u, 5 * u / 4}},
        {{-u / 2, 3 * u / 4}, {u, 3 * u / 2}},
        {{5 * u / 2, u / 2}, {u, 5 * u / 4}},
        {{5 * u / 2, 3 * u / 4}, {u, 3 * u / 2}},
        {{u / 4, 5 * u / 8}, {u, u / 4}, {7 * u / 4, 5 * u / 8}},
        {{u / 2, 3 * u / 4}, {u, u / 2}, {3 * u / 2, 3 * u / 4}},
        {{3 * u / 4, 7 * u / 8}, {u, 3 * u / 4}, {5 * u / 4, 7 * u / 8}},
        {{u / 4, 3 * u / 8}, {u / 4 - 2 * u, -u / 2 - u / 8}},
        {{2 * u / 4, 2 * u / 8}, {2 * u / 4 - 2 * u, -u / 2 - 2 * u / 8}},
        {{3 * u / 4, u / 8}, {3 * u / 4 - 2 * u, -u / 2 - 3 * u / 8}},
        {{5 * u / 4, u / 8}, {13 * u / 4, -7 * u / 8}},
        {{3 * u / 2, u / 4}, {7 * u / 2, -3 * u / 4}},
        {{7 * u / 4, 3 * u / 8}, {15 * u / 4, -5 * u / 8}},
    };
    for (const TPointList& line : lines)
        wagaraThickPolyline(tile, line, t, colour, param);
}

void drawYagasuri(CImage32& tile, int32_t a, uint32_t colour, uint32_t background, bool variant, int32_t antiAlias)
{
    // The width is four columns of a plus two shafts of h: a = 10 gives h = 2 and a width of 44,
    // with shafts at x = 10 and x = 32. The height is 60 with g = 20, or 80 for the variant with g
    // = 30.
    const int32_t h = a / 5;
    const int32_t g = variant ? 3 * a : 2 * a;
    startPatternTile(tile, 4 * a + 2 * h, 2 * (a + g), background);
    TFillParam param = wagaraFill(antiAlias, false);
    const double A = a;
    const double H = h;
    const double G = g;
    // The first two triangles continue the third and fourth shapes, which are cut off flat at the
    // bottom edge. The last two shapes lie wholly inside the tile, so they need no such partner.
    const TPointList shapes[] = {
        {{0, 0}, {A, 0}, {A, A}},
        {{A + H, 0}, {2 * A + H, 0}, {A + H, A}},
        {{0, A + G}, {A, 2 * A + G}, {A, 2 * A + 2 * G}, {0, 2 * A + 2 * G}},
        {{2 * A + H, A + G}, {2 * A + H, 2 * A + 2 * G}, {A + H, 2 * A + 2 * G}, {A + H, 2 * A + G}},
        {{2 * A + H, 0}, {3 * A + H, A}, {3 * A + H, 2 * A + G}, {2 * A + H, A + G}},
        {{4 * A + 2 * H, 0}, {4 * A + 2 * H, A + G}, {3 * A + 2 * H, 2 * A + G}, {3 * A + 2 * H, A}},
    };
    for (const TPointList& shape : shapes)
        tile.fillPolygon(shape, colour, 255, param);
    // The shafts take the colour's alpha too, so they show on a transparent background.
    TRowFill shaft;
    shaft.op = FillOp::normal;
    shaft.opacity = 255;
    shaft.value = colour;
    // Shafts fill just the stretches between feathers. The left one needs a single piece from a to
    // 2 * a + g; the right one crosses the tile's seam and is split into a top and a bottom piece.
    tile.fillRect(shaft, a, a, h, a + g);
    tile.fillRect(shaft, 3 * a + h, 0, h, a);
    tile.fillRect(shaft, 3 * a + h, 2 * a + g, h, g);
}

void drawUroko(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    // A base of s with a height of half of e makes the triangles close to equilateral: s = 40
    // gives e = 69 and m = 34, the halves being whole numbers.
    const int32_t e = int32_t(s * std::sqrt(3.0));
    startPatternTile(tile, s, e, background);
    TFillParam param = wagaraFill(antiAlias, false);
    const double f = s / 2;
    const double m = e / 2;
    const double S = s;
    const double E = e;
    tile.fillPolygon({{f, 0}, {S, m}, {0, m}}, colour, 255, param);
    // These two halves stand against the left and right edges and form one triangle when tiles lie
    // side by side, its tip at the base corner of the triangle above.
    tile.fillPolygon({{0, m}, {f, E}, {0, E}}, colour, 255, param);
    tile.fillPolygon({{S, m}, {S, E}, {f, E}}, colour, 255, param);
}

void drawHoundsTooth(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    startPatternTile(tile, 2 * s, 2 * s, background);
    tile.fillRect(0, s, s, s, colour);
    TFillParam param = wagaraFill(antiAlias, false);
    const double S = s;
    const double d = s / 2;
    // The band and the next triangle share the upper left quarter, the last two shapes the lower
    // right one. Together with the square at the lower left, that leaves the upper right quarter
    // as background.
    tile.fillPolygon({{d, 0}, {S, 0}, {0, S}, {0, d}}, colour, 255, param);
    tile.fillPolygon({{S, d}, {S, S}, {d, S}}, colour, 255, param);
    tile.fillPolygon({{S, S}, {S + d, S}, {S, S + d}}, colour, 255, param);
    tile.fillPolygon({{2 * S, S}, {2 * S, S + d}, {S + d, 2 * S}, {S, 2 * S}}, colour, 255, param);
}

void drawKikkou(CImage32& tile, int32_t a, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    // For a = 20 this gives e = 34, f = 4, l = 14 and m = 24, in a tile of 68 by 120. Everything
    // is truncated to whole pixels, so the tile width 2 * e and the centre e agree exactly.
    const int32_t e = int32_t(std::sqrt(3.0) * a);
    const int32_t f = int32_t(0.2 * a);
    const int32_t l = int32_t(0.7 * a);
    const int32_t m = int32_t(0.7 * e);
    startPatternTile(tile, 2 * e, 6 * a, background);
    TFillParam param = wagaraFill(antiAlias, true);
    const double cx = e;
    const double cy = 3.0 * a;
    TPolygon outline;
    outline.setHexagonOutline(cx, cy, e, a, 3 * f);
    fillPolygonPath(tile, outline.points, colour, 255, param);
    // The small hexagon is repeated at the centre and at the four corners, where each tile shows a
    // quarter of it.
    for (const auto& [x, y] : {std::pair{cx, cy}, std::pair{0.0, 0.0}, std::pair{2.0 * e, 0.0}, std::pair{0.0, 6.0 * a},
                               std::pair{2.0 * e, 6.0 * a}}) {
        outline.setHexagonOutline(x, y, m, l, f);
        fillPolygonPath(tile, outline.points, colour, 255, param);
    }
    // Both strokes are the same one seen from either side of the seam: -a..a and 5a..7a lie 6a
    // apart, which is the tile height.
    wagaraThickPolyline(tile, {{cx, double(a)}, {cx, -double(a)}}, 3 * f, colour, param);
    wagaraThickPolyline(tile, {{cx, 5.0 * a}, {cx, 7.0 * a}}, 3 * f, colour, param);
}

void drawAsanoha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    const int32_t wide = int32_t(2 * std::sqrt(3.0) * s);
    startPatternTile(tile, wide, 2 * s, background);
    TFillParam param = wagaraFill(antiAlias, true);
    const double W = wide;
    const double S = s;
    const double w = S / 30;
    const double k = S / (2 * std::sqrt(3.0));
    // The verticals run to 3 * S, past the tile's bottom at 2 * S, so their lower ends stay out of
    // sight. Those at x = 0 and x = W are cut in half by the edges and complete each other in
    // neighbouring tiles.
    const double lines[5][4] = {
        {W / 2, 0, W / 2, 3 * S}, {0, 0, 0, 3 * S}, {W, 0, W, 3 * S}, {0, 0, W, 2 * S}, {0, 2 * S, W, 0}};
    TPolygon line;
    for (const auto& l : lines) {
        line.setTaperedSegment(l[0], l[1], w, l[2], l[3], w);
        tile.fillPolygon(line.points, colour, 255, param);
    }
    // Four mirrored rhombi run from the centre to the corners. As W is about 2 * sqrt(3) * S, W /
    // 4 - k and W / 4 + k fall near W / 6 and W / 3: with s = 60, about 34 and 69 of 207.
    wagaraThickOutline(tile, {{W / 2, S}, {W / 4 - k, S}, {0, 0}, {W / 4 + k, 0}}, 2 * w, colour, param);
    wagaraThickOutline(tile, {{W / 2, S}, {3 * W / 4 + k, S}, {W, 0}, {3 * W / 4 - k, 0}}, 2 * w, colour, param);
    wagaraThickOutline(tile, {{W / 2, S}, {W / 4 - k, S}, {0, 2 * S}, {W / 4 + k, 2 * S}}, 2 * w, colour, param);
    wagaraThickOutline(tile, {{W / 2, S}, {3 * W / 4 + k, S}, {W, 2 * S}, {3 * W / 4 - k, 2 * S}}, 2 * w, colour,
                       param);
}

void drawSayagata(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias)
{
    const double L = s / 4.0;
    const std::array<TPoint2, 4> d = sayagataDirections(L);
    // Rounding to the nearest pixel keeps the tile within half a pixel of the exact repeat, and
    // the lower limit of 1 keeps a tiny s from giving an empty tile.
    const int32_t W = std::max<int32_t>(1, int32_t(std::lround(10 * d[0].x)));
    const int32_t H = std::max<int32_t>(1, int32_t(std::lround(20 * d[1].y)));
    startPatternTile(tile, W, H, background);
    TFillParam param = wagaraFill(antiAlias, true);
    const TPoint2 P{5 * d[1].x + 5 * d[0].x, 5 * d[1].y + 5 * d[0].y};
    const TPoint2 Q{10 * d[1].x + 10 * d[0].x, 10 * d[1].y + 10 * d[0].y};
    // The starts use the unrounded steps, so the motifs keep their exact spacing whatever size the
    // tile was rounded to. Q is twice P, and the other starts are offset from these points or the
    // origin by 10 or 20 steps.
    const TPoint2 starts[] = {{0, 0},
                              {10 * d[0].x, 10 * d[0].y},
                              P,
                              {P.x + 10 * d[0].x, P.y + 10 * d[0].y},
                              {P.x + 10 * d[0].x + 20 * d[2].x, P.y + 10 * d[0].y + 20 * d[2].y},
                              Q,
                              {Q.x + 10 * d[2].x, Q.y + 10 * d[2].y}};
    for (const TPoint2& start : starts)
        drawSayagataMotif(tile, start.x, start.y, L, colour, param);
}

} // namespace tolv
