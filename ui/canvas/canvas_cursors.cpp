/*
 * Maps the canvas's cursor codes to mouse cursors, using a bundled image where one exists and a
 * standard Qt shape otherwise. A constant table pairs image files and hot spots with codes, and
 * the constructor turns each row into a cursor at the same index. A lookup by code searches the
 * table first; its index picks the loaded cursor, and -1 leads to the shape switch. Table order
 * therefore ties the two together.
 */
#include "ui/canvas/canvas_cursors.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <cmath>

#include "app/app_context.h"

namespace {

// Every cursor image is drawn on a square of this side at 1x.
constexpr int cursorSide = 32;

using K = tolv::CursorKind;

// Row positions are part of the interface: the last two rows carry no codes and are reached only
// through materialMove (31) and annotationAdd (32), so a row inserted before them shifts both. The
// size is explicit, so an extra row fails to compile while a missing one would leave a zero-filled
// entry.
constexpr std::array<TCanvasCursorImage, 33> cursorImages{{
    {":/images/cursor_brush.png", 1, 1, {K::brush}},
    {":/images/cursor_brush_str.png", 1, 1, {K::brushRuler, K::brushStraight}},
    {":/images/cursor_brush_dis.png", 1, 1, {K::brushRefused}},
    {":/images/cursor_brush_size.png", 0, 0, {K::brushSize}},
    {":/images/cursor_bucket.png", 4, 23, {K::bucket}},
    {":/images/cursor_grad.png", 11, 11, {K::gradation}},
    {":/images/cursor_move.png", 11, 11, {K::move, K::moveGrouped}},
    {":/images/cursor_moveselect.png", 11, 11, {K::moveSelected}},
    {":/images/cursor_eraser.png", 1, 1, {K::eraser}},
    {":/images/cursor_layer.png", 0, 8, {K::pickLayer}},
    {":/images/cursor_rot.png", 11, 12, {K::rotate}},
    {":/images/cursor_div.png", 1, 4, {K::divideFrame}},
    {":/images/cursor_select.png", 0, 0, {K::selectRect}},
    {":/images/cursor_select_plus.png", 0, 0, {combinedCursor(K::selectRect, tolv::SelectCombine::add)}},
    {":/images/cursor_select_minus.png", 0, 0, {combinedCursor(K::selectRect, tolv::SelectCombine::subtract)}},
    {":/images/cursor_sellipse.png", 0, 0, {K::selectEllipse}},
    {":/images/cursor_sellipse_plus.png", 6, 6, {combinedCursor(K::selectEllipse, tolv::SelectCombine::add)}},
    {":/images/cursor_sellipse_minus.png", 6, 6, {combinedCursor(K::selectEllipse, tolv::SelectCombine::subtract)}},
    {":/images/cursor_spolygon.png", 0, 0, {K::selectPolygon}},
    {":/images/cursor_spolygon_plus.png", 0, 0, {combinedCursor(K::selectPolygon, tolv::SelectCombine::add)}},
    {":/images/cursor_spolygon_minus.png", 0, 0, {combinedCursor(K::selectPolygon, tolv::SelectCombine::subtract)}},
    {":/images/cursor_srope.png", 0, 0, {K::lasso}},
    {":/images/cursor_srope_plus.png", 0, 0, {combinedCursor(K::lasso, tolv::SelectCombine::add)}},
    {":/images/cursor_srope_minus.png", 0, 0, {combinedCursor(K::lasso, tolv::SelectCombine::subtract)}},
    {":/images/cursor_select_move.png", 0, 0, {K::moveSelection}},
    {":/images/cursor_wand.png", 6, 7, {K::wand}},
    {":/images/cursor_wand_plus.png", 6, 7, {combinedCursor(K::wand, tolv::SelectCombine::add)}},
    {":/images/cursor_wand_minus.png", 6, 7, {combinedCursor(K::wand, tolv::SelectCombine::subtract)}},
    {":/images/cursor_spoit.png", 4, 26, {K::eyedropper}},
    {":/images/cursor_zoomin.png", 7, 7, {K::zoomIn}},
    {":/images/cursor_zoomout.png", 7, 7, {K::zoomOut}},
    {":/images/cursor_material_move.png", 7, 7, {}},
    {":/images/cursor_annotation_add.png", 7, 7, {}},
}};

} // namespace

CanvasCursors::CanvasCursors(double ratio)
{
    cursors_.reserve(cursorImages.size());
    for (const TCanvasCursorImage& row : cursorImages) {
        // With cursorSide 32, a 64-pixel-wide image gets a device pixel ratio of 2.0, so it still
        // covers 32 logical pixels and the table's hot spot applies unchanged.
        QPixmap pixmap(highDpiImagePath(QString::fromLatin1(row.file), ratio));
        // The hot spot is in logical pixels, so a high-resolution image says how many pixels it has per unit.
        if (!pixmap.isNull())
            pixmap.setDevicePixelRatio(double(pixmap.width()) / cursorSide);
        // Added even when the image failed to load, because skipping a row would shift every later
        // index.
        cursors_.emplace_back(pixmap, row.hotX, row.hotY);
    }
}

// The span views static storage, so it stays valid for the whole run.
std::span<const TCanvasCursorImage> CanvasCursors::table()
{
    return cursorImages;
}

int CanvasCursors::imageIndexOf(tolv::CursorKind code)
{
    // Code slots a row leaves out are zero-filled, and that value is the arrow that ends the list.
    // Without this early return the arrow would match the padding of row 0 and show the brush.
    if (code == tolv::CursorKind::arrow)
        return -1;
    // The first match wins, so a code belongs in one row only. For example, brushStraight sits in
    // the second slot of row 1 and gives 1.
    for (size_t i = 0; i < cursorImages.size(); ++i)
        for (tolv::CursorKind c : cursorImages[i].codes)
            if (c == code)
                return int(i);
    return -1;
}

Qt::CursorShape CanvasCursors::shapeOf(tolv::CursorKind code, bool viewDragged, int32_t handleIndex)
{
    switch (code) {
    case K::scroll:
    case K::rotateView:
        return viewDragged ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    case K::shapeFill:
        return Qt::CrossCursor;
    case K::forbidden:
        return Qt::ForbiddenCursor;
    case K::sizeCorner:
        return Qt::SizeAllCursor;
    case K::dragHandle:
        // Opposite handles share an axis, so indices four apart give the same shape: 2 (top right)
        // and 6 (bottom left) both use the rising diagonal. An index outside 0 to 7 falls back to
        // the arrow.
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
    case K::sizeSide:
        return Qt::SizeHorCursor;
    case K::sizeTopBottom:
        return Qt::SizeVerCursor;
    case K::textBeam:
        return Qt::IBeamCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QCursor CanvasCursors::forCode(tolv::CursorKind code, bool viewDragged, int32_t handleIndex) const
{
    const int index = imageIndexOf(code);
    // A code with an image ignores viewDragged and handleIndex, which matter only to the standard
    // shapes.
    if (index >= 0)
        return cursors_[size_t(index)];
    return QCursor(shapeOf(code, viewDragged, handleIndex));
}
