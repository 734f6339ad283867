#include "engine/document/manga_vector.h"

namespace tolv {

void CMangaVector::turnWithCanvas(TQuarterTurn turn, int32_t w, int32_t h)
{
    // Positions are continuous here: a point at x lands at w - x when mirrored, so a box
    // [x, x + bw] lands at [w - x - bw, w - x].
    const TRect box = rect;
    const auto place = [&](double& x, double& y) {
        const double ox = x;
        const double oy = y;
        switch (turn) {
        case TQuarterTurn::right:
            x = h - oy;
            y = ox;
            break;
        case TQuarterTurn::left:
            x = oy;
            y = w - ox;
            break;
        case TQuarterTurn::mirror:
            x = w - ox;
            break;
        case TQuarterTurn::upsideDown:
            y = h - oy;
            break;
        case TQuarterTurn::half:
            x = w - ox;
            y = h - oy;
            break;
        }
    };
    for (TPoint2& p : points)
        place(p.x, p.y);
    for (TVectorStrokePoint& p : strokePoints)
        place(p.x, p.y);
    switch (turn) {
    case TQuarterTurn::right:
        rect = TRect(h - box.y - box.h, box.x, box.h, box.w);
        break;
    case TQuarterTurn::left:
        rect = TRect(box.y, w - box.x - box.w, box.h, box.w);
        break;
    case TQuarterTurn::mirror:
        rect.x = w - box.x - box.w;
        break;
    case TQuarterTurn::upsideDown:
        rect.y = h - box.y - box.h;
        break;
    case TQuarterTurn::half:
        rect.x = w - box.x - box.w;
        rect.y = h - box.y - box.h;
        break;
    }
    // A w x h box turned by a quarter is an h x w box at the same angle; a flip mirrors the angle.
    if (turn == TQuarterTurn::mirror || turn == TQuarterTurn::upsideDown) {
        rotation = -rotation;
        pendingRotation = -pendingRotation;
    }
}

} // namespace tolv
