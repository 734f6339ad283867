#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>

namespace tolv::icons {

namespace {

// The layer list's row marks. They sit on the list's grey and blue rows and are composited by the
// list itself: the lock and the folders leave pure blue out, the draft and edge-effect marks leave
// transparent black out, and the clip arrow is multiplied, so it is dark ink only.

const QColor kFolderBody(0xe8, 0xc2, 0x6a);
const QColor kFolderBack(0xc9, 0x9c, 0x3e);
const QColor kFolderEdge(0x5a, 0x43, 0x14);
const QColor kMarkLight(0xf2, 0xf2, 0xf2);
const QColor kClipInk(0x30, 0x30, 0x30);

// 9 x 14: a padlock, its shackle above a body.
void drawLayerLock(QPainter& p)
{
    QPainterPath shackle;
    shackle.moveTo(2.2, 7.0);
    shackle.lineTo(2.2, 4.2);
    shackle.arcTo(QRectF(2.2, 1.5, 4.6, 5.4), 180.0, -180.0);
    shackle.lineTo(6.8, 7.0);
    QPainterPath body;
    body.addRoundedRect(QRectF(0.8, 6.5, 7.4, 6.5), 1.0, 1.0);
    paintBanded(p, {strokeArea(shackle, 1.4), body}, kMarkLight, {{kIconInk, bandWidth(p) * 0.7}});
}

// 10 x 10: a pencil, the draft mark.
void drawLayerDraft(QPainter& p)
{
    QPainterPath pencil(QPointF(1.2, 8.8));
    pencil.lineTo(2.0, 6.2);
    pencil.lineTo(7.0, 1.2);
    pencil.lineTo(8.8, 3.0);
    pencil.lineTo(3.8, 8.0);
    pencil.closeSubpath();
    paintBanded(p, {pencil}, kMarkLight, {{kIconInk, bandWidth(p) * 0.7}});
}

// 9 x 10: the arrow of a clipping layer, down and then left onto the layer below.
void drawLayerClip(QPainter& p)
{
    QPainterPath stem(QPointF(7.0, 0.8));
    stem.lineTo(7.0, 6.5);
    stem.lineTo(3.5, 6.5);
    p.fillPath(strokeArea(stem, 1.6), kClipInk);
    p.fillPath(arrowHead(QPointF(3.8, 6.5), QPointF(-1.0, 0.0), 3.0, 2.4), kClipInk);
}

// 41 x 41: a folder, open (its front flap tilted) or closed.
void drawFolder(QPainter& p, bool open)
{
    QPainterPath back(QPointF(5.0, 9.0));
    back.lineTo(16.0, 9.0);
    back.lineTo(19.0, 12.0);
    back.lineTo(36.0, 12.0);
    back.lineTo(36.0, 33.0);
    back.lineTo(5.0, 33.0);
    back.closeSubpath();
    QPainterPath front;
    if (open) {
        front.moveTo(9.0, 17.0);
        front.lineTo(39.0, 17.0);
        front.lineTo(34.0, 33.0);
        front.lineTo(5.0, 33.0);
    } else {
        front.moveTo(5.0, 15.0);
        front.lineTo(36.0, 15.0);
        front.lineTo(36.0, 33.0);
        front.lineTo(5.0, 33.0);
    }
    front.closeSubpath();
    paintBanded(p, {back}, kFolderBack, {{kFolderEdge, 1.0}});
    paintBanded(p, {front}, kFolderBody, {{kFolderEdge, 1.0}});
}

void drawFolderOpen(QPainter& p)
{
    drawFolder(p, true);
}
void drawFolderClosed(QPainter& p)
{
    drawFolder(p, false);
}

// 10 x 10: a drop with a ring, the watercolour edge effect.
void drawLayerEdgeEffect(QPainter& p)
{
    QPainterPath drop(QPointF(5.0, 0.8));
    drop.cubicTo(QPointF(7.5, 4.0), QPointF(8.6, 5.6), QPointF(8.6, 6.4));
    drop.arcTo(QRectF(1.4, 2.8, 7.2, 7.2), 0.0, -180.0);
    drop.cubicTo(QPointF(1.4, 5.6), QPointF(2.5, 4.0), QPointF(5.0, 0.8));
    paintBanded(p, {drop}, kMarkLight, {{kIconInk, bandWidth(p) * 0.7}});
}

// 18 x 18: the gear of the active row, drawn like the brush list's and turned white by the panel.
void drawGear18(QPainter& p)
{
    p.scale(18.0 / 12.0, 18.0 / 12.0);
    drawGear(p);
}

constexpr TIconSpec kLayerListIcons[] = {
    {"layer_lock.png", 9, drawLayerLock, 14},
    {"layer_draft.png", 10, drawLayerDraft},
    {"layer_clip.png", 9, drawLayerClip, 10},
    {"folder_41_open.png", 41, drawFolderOpen},
    {"folder_41_close.png", 41, drawFolderClosed},
    {"layer_effect_wc.png", 10, drawLayerEdgeEffect},
    {"gear_18.png", 18, drawGear18},
};

} // namespace

std::span<const TIconSpec> layerListIconTable()
{
    return kLayerListIcons;
}

} // namespace tolv::icons
