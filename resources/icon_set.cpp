#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <initializer_list>

namespace tolv::icons {

// Brush list: 12 units, "edit this brush", a gear the panel turns white.

void drawGear(QPainter& p)
{
    // Eight teeth around a hub with a hole.
    constexpr int kTeeth = 8;
    constexpr double kPi = 3.14159265358979323846;
    const QPointF centre(6.0, 6.0);
    QPainterPath gear;
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double angle = (i - 0.5) * 2.0 * kPi / (kTeeth * 4);
        const double radius = (i % 4 < 2) ? 4.8 : 3.5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    paintInk(p, {gear.subtracted(discPath(centre, 1.5))});
}

namespace {

// Material bar buttons: 30 units, dark glyphs on the bar's white.

void drawMaterialRotate(QPainter& p)
{
    paintInk(p, rotateGlyph(QPointF(15.0, 15.5), 8.0, 2.5, 6.5, 4.5));
}

void drawMaterialFlip(QPainter& p)
{
    paintInk(p, flipGlyph(QPointF(15.0, 15.0), 10.0, 2.0, Qt::Vertical));
}

void drawMaterialUp(QPainter& p)
{
    paintInk(p, arrowGlyph(QPointF(15.0, 24.0), QPointF(15.0, 5.0), 3.0, 8.0, 6.5));
}

void drawMaterialDown(QPainter& p)
{
    paintInk(p, arrowGlyph(QPointF(15.0, 6.0), QPointF(15.0, 25.0), 3.0, 8.0, 6.5));
}

void drawMaterialDelete(QPainter& p)
{
    // A bin: lid with its grip, a tapered body and two ribs.
    QPainterPath grip(QPointF(12.0, 8.0));
    grip.lineTo(12.0, 5.5);
    grip.lineTo(18.0, 5.5);
    grip.lineTo(18.0, 8.0);
    QPainterPath body(QPointF(9.0, 11.0));
    body.lineTo(10.5, 24.5);
    body.lineTo(19.5, 24.5);
    body.lineTo(21.0, 11.0);
    paintInk(p,
             {strokeArea(segmentPath(QPointF(7.0, 9.0), QPointF(23.0, 9.0)), 2.0), strokeArea(grip, 2.0),
              strokeArea(body, 2.0), strokeArea(segmentPath(QPointF(13.5, 13.5), QPointF(13.5, 21.5)), 1.5),
              strokeArea(segmentPath(QPointF(16.5, 13.5), QPointF(16.5, 21.5)), 1.5)});
}

// The preset list's delete button: the material bar's bin at 16 units.
void drawPresetRemove(QPainter& p)
{
    p.scale(16.0 / 30.0, 16.0 / 30.0);
    drawMaterialDelete(p);
}

void drawMaterialProperties(QPainter& p)
{
    // Three sliders with their knobs at different settings.
    const std::array<QPointF, 3> knobs{QPointF(11.0, 9.0), QPointF(19.0, 15.0), QPointF(13.0, 21.0)};
    TIconShape shape;
    for (const QPointF& knob : knobs) {
        shape.push_back(strokeArea(segmentPath(QPointF(6.0, knob.y()), QPointF(24.0, knob.y())), 2.0));
        shape.push_back(discPath(knob, 3.0));
    }
    paintInk(p, shape);
}

// Review annotation marks: 16 units, a speech bubble coloured by state, centred on the annotated point.

const QColor kMarkInactive(0x9a, 0xa3, 0xad);
const QColor kMarkActive(0x2a, 0x7b, 0xe4);
const QColor kMarkFocus(0xf5, 0xa3, 0x00);
const QColor kMarkOffscreen(0x4a, 0x5d, 0x70);
const QColor kMarkUnread(0xe5, 0x37, 0x2c);

void drawAnnotationBubble(QPainter& p, const QColor& core)
{
    paintBadge(p, bubbleGlyph(QPointF(8.5, 7.5), 4.25, QPointF(4.5, 12.5)), core);
}

void drawAnnotationOutside(QPainter& p)
{
    // Not a bubble: a disc holding an ellipsis, "more marks out of view".
    paintBadge(p, {discPath(QPointF(8.0, 8.0), 5.0)}, kMarkOffscreen);
    for (double x : {5.0, 8.0, 11.0})
        p.fillPath(discPath(QPointF(x, 8.0), 1.0), kIconLight);
}

void drawAnnotationFocus(QPainter& p)
{
    drawAnnotationBubble(p, kMarkFocus);
}

void drawAnnotationInactive(QPainter& p)
{
    drawAnnotationBubble(p, kMarkInactive);
}

void drawAnnotationActive(QPainter& p)
{
    drawAnnotationBubble(p, kMarkActive);
}

void drawAnnotationUnread(QPainter& p)
{
    drawAnnotationBubble(p, kMarkActive);
    paintBadge(p, {discPath(QPointF(11.5, 4.5), 1.5)}, kMarkUnread);
}

// Curve ruler box buttons: 20 units. The box copies them without blending onto its red title bar, so each
// is an opaque light face with a dark rim; only the rounded corners are transparent.

void drawCurveButton(QPainter& p, const TIconShape& glyph)
{
    QPainterPath face;
    face.addRoundedRect(QRectF(1.5, 1.5, 17.0, 17.0), 2.5, 2.5);
    paintBanded(p, {face}, kIconLight, {{kIconInk, bandWidth(p)}});
    paintInk(p, glyph);
}

void drawCurveClose(QPainter& p)
{
    drawCurveButton(p, crossGlyph(QPointF(10.0, 10.0), 4.0, 2.0));
}

void drawCurveUpDown(QPainter& p)
{
    drawCurveButton(p, flipGlyph(QPointF(10.0, 10.0), 7.0, 1.5, Qt::Horizontal));
}

void drawCurveMirror(QPainter& p)
{
    drawCurveButton(p, flipGlyph(QPointF(10.0, 10.0), 7.0, 1.5, Qt::Vertical));
}

void drawCurveRotate(QPainter& p)
{
    drawCurveButton(p, rotateGlyph(QPointF(10.0, 10.5), 5.0, 1.75, 4.5, 3.2));
}

// Shape input: 16 units, "remove this point", shown above and right of the point's marker.

void drawRemovePoint(QPainter& p)
{
    // A minus bar on whole units, so it stays sharp at 1x.
    paintBadge(p, {discPath(QPointF(8.0, 8.0), 5.0)}, kMarkUnread);
    p.fillRect(QRectF(5.0, 7.0, 6.0, 2.0), kIconLight);
}

constexpr TIconSpec kIcons[] = {
    {"material_op_rot.png", 30, drawMaterialRotate},
    {"material_op_flip.png", 30, drawMaterialFlip},
    {"material_op_up.png", 30, drawMaterialUp},
    {"material_op_down.png", 30, drawMaterialDown},
    {"material_op_delete.png", 30, drawMaterialDelete},
    {"material_op_prop.png", 30, drawMaterialProperties},
    {"annotation_outside.png", 16, drawAnnotationOutside},
    {"annotation_focus.png", 16, drawAnnotationFocus},
    {"annotation_inactive.png", 16, drawAnnotationInactive},
    {"annotation_active.png", 16, drawAnnotationActive},
    {"annotation_hasunread.png", 16, drawAnnotationUnread},
    {"curve_close.png", 20, drawCurveClose},
    {"curve_updown.png", 20, drawCurveUpDown},
    {"curve_mirror.png", 20, drawCurveMirror},
    {"curve_rotate.png", 20, drawCurveRotate},
    {"icons_remove.png", 16, drawRemovePoint},
    {"gear_12.png", 12, drawGear},
    {"dialog_settings_remove.png", 16, drawPresetRemove},
};

} // namespace

std::span<const TIconSpec> iconTable()
{
    return kIcons;
}

const TIconSpec* findIcon(std::string_view name)
{
    for (std::span<const TIconSpec> table :
         {iconTable(), cursorIconTable(), toolIconTable(), barIconTable(), editor3DIconTable(), layerListIconTable(),
          panelIconTable(), cloudIconTable(), styleImageTable()})
        for (const TIconSpec& spec : table)
            if (name == spec.name)
                return &spec;
    return nullptr;
}

QImage renderIcon(const TIconSpec& spec, int scale)
{
    const int height = spec.height > 0 ? spec.height : spec.size;
    QImage image(spec.size * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    spec.draw(painter);
    painter.end();
    return image;
}

} // namespace tolv::icons
