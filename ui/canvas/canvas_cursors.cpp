#include "ui/canvas/canvas_cursors.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <cmath>

#include "app/app_context.h"

namespace {

// Every cursor image is drawn on a square of this side at 1x.
constexpr int cursorSide = 32;

constexpr std::array<TCanvasCursorImage, 33> cursorImages{{
    {":/images/cursor_brush.png", 1, 1, {1}},
    {":/images/cursor_brush_str.png", 1, 1, {29, 32}},
    {":/images/cursor_brush_dis.png", 1, 1, {27}},
    {":/images/cursor_brush_size.png", 0, 0, {5}},
    {":/images/cursor_bucket.png", 4, 23, {18}},
    {":/images/cursor_grad.png", 11, 11, {30}},
    {":/images/cursor_move.png", 11, 11, {2, 26}},
    {":/images/cursor_moveselect.png", 11, 11, {33}},
    {":/images/cursor_eraser.png", 1, 1, {10}},
    {":/images/cursor_layer.png", 0, 8, {35}},
    {":/images/cursor_rot.png", 11, 12, {4}},
    {":/images/cursor_div.png", 1, 4, {62}},
    {":/images/cursor_select.png", 0, 0, {12}},
    {":/images/cursor_select_plus.png", 0, 0, {13}},
    {":/images/cursor_select_minus.png", 0, 0, {14}},
    {":/images/cursor_sellipse.png", 0, 0, {43}},
    {":/images/cursor_sellipse_plus.png", 6, 6, {44}},
    {":/images/cursor_sellipse_minus.png", 6, 6, {45}},
    {":/images/cursor_spolygon.png", 0, 0, {40}},
    {":/images/cursor_spolygon_plus.png", 0, 0, {41}},
    {":/images/cursor_spolygon_minus.png", 0, 0, {42}},
    {":/images/cursor_srope.png", 0, 0, {37}},
    {":/images/cursor_srope_plus.png", 0, 0, {38}},
    {":/images/cursor_srope_minus.png", 0, 0, {39}},
    {":/images/cursor_select_move.png", 0, 0, {28}},
    {":/images/cursor_wand.png", 6, 7, {15}},
    {":/images/cursor_wand_plus.png", 6, 7, {16}},
    {":/images/cursor_wand_minus.png", 6, 7, {17}},
    {":/images/cursor_spoit.png", 4, 26, {19}},
    {":/images/cursor_zoomin.png", 7, 7, {6}},
    {":/images/cursor_zoomout.png", 7, 7, {7}},
    {":/images/cursor_material_move.png", 7, 7, {}},
    {":/images/cursor_annotation_add.png", 7, 7, {}},
}};

} // namespace

CanvasCursors::CanvasCursors(double ratio)
{
    cursors_.reserve(cursorImages.size());
    for (const TCanvasCursorImage& row : cursorImages) {
        QPixmap pixmap(highDpiImagePath(QString::fromLatin1(row.file), ratio));
        // The hot spot is in logical pixels, so a high-resolution image says how many pixels it has per unit.
        if (!pixmap.isNull())
            pixmap.setDevicePixelRatio(double(pixmap.width()) / cursorSide);
        cursors_.emplace_back(pixmap, row.hotX, row.hotY);
    }
}

std::span<const TCanvasCursorImage> CanvasCursors::table()
{
    return cursorImages;
}

int CanvasCursors::imageIndexOf(uint32_t code)
{
    if (code == 0)
        return -1;
    for (size_t i = 0; i < cursorImages.size(); ++i)
        for (uint32_t c : cursorImages[i].codes)
            if (c == code)
                return int(i);
    return -1;
}

Qt::CursorShape CanvasCursors::shapeOf(uint32_t code, bool viewDragged, int32_t handleIndex)
{
    switch (code) {
    case 3:
    case 59:
        return viewDragged ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    case 8:
        return Qt::CrossCursor;
    case 21:
        return Qt::ForbiddenCursor;
    case 47:
        return Qt::SizeAllCursor;
    case 52:
        switch (handleIndex) {
        case 1:
        case 5:
            return Qt::SizeVerCursor;
        case 3:
        case 7:
            return Qt::SizeHorCursor;
        case 2:
        case 6:
            return Qt::SizeBDiagCursor;
        case 0:
        case 4:
            return Qt::SizeFDiagCursor;
        default:
            return Qt::ArrowCursor;
        }
    case 55:
        return Qt::SizeHorCursor;
    case 56:
        return Qt::SizeVerCursor;
    case 57:
        return Qt::IBeamCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QCursor CanvasCursors::forCode(uint32_t code, bool viewDragged, int32_t handleIndex) const
{
    const int index = imageIndexOf(code);
    if (index >= 0)
        return cursors_[size_t(index)];
    return QCursor(shapeOf(code, viewDragged, handleIndex));
}
