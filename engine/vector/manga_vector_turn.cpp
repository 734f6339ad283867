#include "engine/vector/manga_vector.h"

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
    // Boxes move by their displayed size: for an image object one repeat of its pixels at the
    // document's resolution and its zoom.
    const double bw = displayedWidth();
    const double bh = displayedHeight();
    switch (turn) {
    case TQuarterTurn::right:
        rect = TRect(int32_t(h - (box.y + bh)), box.x, box.h, box.w);
        break;
    case TQuarterTurn::left:
        rect = TRect(box.y, int32_t(w - (box.x + bw)), box.h, box.w);
        break;
    case TQuarterTurn::mirror:
        rect.x = int32_t(w - (box.x + bw));
        break;
    case TQuarterTurn::upsideDown:
        rect.y = int32_t(h - (box.y + bh));
        break;
    case TQuarterTurn::half:
        rect.x = int32_t(w - (box.x + bw));
        rect.y = int32_t(h - (box.y + bh));
        break;
    }
    if (prop.kind == kindImage) {
        if (bpp == 32)
            image32.turn(turn);
        else if (bpp == 8)
            image8.turn(turn);
        else if (bpp == 1)
            image1.turn(turn);
        rebuildLevels();
    }
    // A w x h box turned by a quarter is an h x w box at the same angle; a flip mirrors the angle.
    if (turn == TQuarterTurn::mirror || turn == TQuarterTurn::upsideDown) {
        rotation = -rotation;
        pendingRotation = -pendingRotation;
    }
}

} // namespace tolv
