/*
 * Turns the unit edges of a selection outline into screen pixels and hands each one to a callable,
 * which either appends it to a batch or sets it in an image. Each edge's start is scaled, rotated,
 * mirrored and offset, tested against the clip, then extended into a short run of pixels. The dash
 * colour comes from screen position and phase, so neighbouring edges join into one pattern and
 * raising phase makes it travel.
 */
#include <cmath>
#include <numbers>

#include "engine/mask/selection_outline.h"

namespace tolv {

template <class Plot>
void CMangaSelectionOutline::drawEdges(int32_t phase, int32_t sx, int32_t sy, uint32_t colour1, uint32_t colour2,
                                       Plot plot)
{
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    // fmod keeps the sign, so a negative angle needs one more turn: -pi / 2 becomes 3 pi / 2,
    // which is 270 degrees. The result is stored back in the member.
    angle = std::fmod(angle, fullTurn);
    if (angle < 0)
        angle += fullTurn;
    const int32_t deg = int32_t(angle / std::numbers::pi * 180.0);
    // Pixels per edge, rounded up so that neighbouring edges leave no holes: at zoom 2.5 edges
    // start at 0, 2, 5 and 7, and 3 pixels cover the wider steps.
    const int32_t n = int32_t(std::ceil(zoom));
    const bool rotated = angle != 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const int64_t fixedZoom = int64_t(zoom * 65536.0);
    // Near a quarter turn the dashes run along the other screen axis.
    const int32_t m = deg % 360;
    const bool swapAxes = (m >= 45 && m <= 135) || (m >= 225 && m <= 315);
    const int32_t clipRight = clip.x + clip.w;
    const int32_t clipBottom = clip.y + clip.h;

    for (const TOutlineEdge& e : edges) {
        int32_t b = 0;
        int32_t a = 0;
        if (rotated) {
            b = int32_t(c * e.x * zoom - s * e.y * zoom);
            a = int32_t(c * e.y * zoom + s * e.x * zoom);
        } else if (zoom <= 1.0) {
            b = int32_t((fixedZoom * e.x) >> 16);
            a = int32_t((fixedZoom * e.y) >> 16);
        } else {
            b = int32_t(e.x * zoom);
            a = int32_t(e.y * zoom);
        }
        int32_t px = offsetX + (mirror ? -b : b) + sx;
        int32_t py = offsetY + sy + a;
        // Only the start of the edge is tested, before the border shift and before the run is laid
        // out.
        if (px < clip.x || px >= clipRight || py < clip.y || py >= clipBottom)
            continue;
        // Edges on the right and bottom border are drawn inside the last pixel.
        if (e.vertical && e.x == width)
            --px;
        if (!e.vertical && e.y == height)
            --py;
        const bool alongY = e.vertical != swapAxes;
        auto put = [&](int32_t x, int32_t y) {
            // Bit 2 of the sum selects the colour: sums 0 to 3 give colour1, 4 to 7 give colour2,
            // then it repeats.
            const int32_t t = alongY ? y : x;
            plot(x, y, ((phase + t) & 4) ? colour2 : colour1);
        };
        // Below full size an edge is shorter than a pixel, so one dot stands for it.
        if (zoom < 1.0) {
            put(px, py);
            continue;
        }
        for (int32_t j = 0; j < n; ++j) {
            if (rotated) {
                const double dx = e.vertical ? -s * j : c * j;
                const double dy = e.vertical ? c * j : s * j;
                put(px + (mirror ? -int32_t(dx) : int32_t(dx)), py + int32_t(dy));
            } else if (e.vertical) {
                put(px, py + j);
            } else {
                put(mirror ? px - j : px + j, py);
            }
        }
    }
}

void CMangaSelectionOutline::drawToPointBatch(std::vector<TOutlinePoint>& batch, int32_t phase, int32_t sx, int32_t sy)
{
    drawEdges(phase, sx, sy, 0xffffff, 0x000000, [&batch](int32_t x, int32_t y, uint32_t colour) {
        batch.push_back({x, y, colour});
    });
}

void CMangaSelectionOutline::drawToImage(CImage32& image, int32_t phase, int32_t sx, int32_t sy)
{
    drawEdges(phase, sx, sy, 0xffffffff, 0xff000000,
              [&image](int32_t x, int32_t y, uint32_t colour) { image.setPixel(x, y, colour); });
}

} // namespace tolv
