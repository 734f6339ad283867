/*
 * Walks a fixed table of moves along four directions to build one motif's polygon, then fills it;
 * each corner builds on the one before.
 */
#include "engine/filter/sayagata.h"

#include <cmath>

#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"

namespace tolv {

std::array<TPoint2, 4> sayagataDirections(double L)
{
    const double across = L * std::sin(M_PI / 3);
    const double down = L * std::cos(M_PI / 3);
    // The move table indexes this order: 0 and 2 are opposite, as are 1 and 3.
    return {TPoint2{across, -down}, TPoint2{across, down}, TPoint2{-across, down}, TPoint2{-across, -down}};
}

void sayagataStep(TPointList& points, TPoint2& at, const TPoint2& direction, int32_t n)
{
    at.x += n * direction.x;
    at.y += n * direction.y;
    points.push_back(at);
}

TPointList sayagataMotif(double x0, double y0, double L)
{
    // Directions 1 and 3 take 13 steps each and cancel; 0 takes 12 and 2 takes 13, so the last
    // point lies one step along 2 from the start and the polygon's closing edge makes up that
    // step.
    static constexpr int32_t moves[27][2] = {{1, 7}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {0, 1}, {3, 1}, {2, 7}, {1, 1},
                                             {0, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {3, 7}, {0, 1}, {1, 1}, {0, 1},
                                             {1, 1}, {2, 1}, {1, 1}, {0, 7}, {3, 1}, {2, 1}, {3, 1}, {0, 1}, {3, 1}};
    const std::array<TPoint2, 4> d = sayagataDirections(L);
    TPoint2 at{x0, y0};
    TPointList points{at};
    for (const auto& move : moves)
        sayagataStep(points, at, d[size_t(move[0])], move[1]);
    return points;
}

void drawSayagataMotif(CImage32& tile, double x0, double y0, double L, uint32_t colour, TFillParam& param)
{
    tile.fillPolygon(sayagataMotif(x0, y0, L), colour, 255, param);
}

} // namespace tolv
