/*
 * Draws a gradient preset as a picture and ties a list item to the gradient it shows. iconImage
 * renders the strip in an engine image, copies it into a QImage and paints the name and lock over
 * it; setGradient makes the item's icon from that. The icon takes the lock as it is at that
 * moment, so setLocked has to come before setGradient for the mark to show.
 */
#include "ui/gradation/grad_map_item.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_param.h"
#include "engine/colour/gradient_table.h"
#include "engine/colour/gradient_table_draw.h"
#include "engine/geometry/display_scale.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

namespace {

constexpr double presetIconWidth = 180;
constexpr double presetIconHeight = 30;
constexpr int presetIconDpi = 72;
constexpr int presetFontPixels = 12;
constexpr int presetLockSide = 12;
constexpr int presetNameBoxAlpha = 128;
constexpr uint32_t presetForeground = 0xff000000u;
constexpr uint32_t presetBackground = 0xffffffffu;

} // namespace

QImage GradMapItem::iconImage(tolv::TGradient& gradient, const QString& name, bool locked)
{
    // The picture follows the interface scale, while the font, margins and lock mark keep their
    // pixel sizes: at scale 2 it is 360 by 60 with 12-pixel text.
    const int32_t width = int32_t(tolv::uiScale() * presetIconWidth);
    const int32_t height = int32_t(tolv::uiScale() * presetIconHeight);
    tolv::CImage32 strip;
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    if (!picture.isNull() && strip.resize(width, height)) {
        strip.fill(0);
        tolv::TGradientTable table;
        // Without a table the strip stays cleared, and the name and lock are still drawn.
        if (gradient.buildTable(table, presetForeground, presetBackground)) {
            tolv::TGradientParam param;
            param.set(0, 0, width, 0, 0, 0);
            tolv::TRect whole;
            whole.set(0, 0, width, height);
            tolv::drawGradientWithTable(strip, nullptr, whole, 0, 0, param, table, nullptr);
        }
        strip.toQImage(picture, presetIconDpi);
    }
    // A zero size or a failed allocation gives a null image, which a QPainter cannot paint on.
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(presetFontPixels);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("White")));
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(name);
    const int th = metrics.height();
    // The box leaves 2 pixels on each side of the text: a name 40 wide and 15 high in a 180 by 30
    // picture gets a 44 by 19 box at (136, 11).
    painter.fillRect(QRect(width - tw - 4, height - th - 4, tw + 4, th + 4), QColor(0, 0, 0, presetNameBoxAlpha));
    painter.drawText(QPoint(width - tw - 2, height - 2), name);
    if (locked) {
        const QPixmap lock = QPixmap(QStringLiteral(":/images/artworklist_artwork_lock.png"))
                                 .scaled(presetLockSide, presetLockSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(1, 1, lock);
    }
    return picture;
}

void GradMapItem::setGradient(tolv::TGradient* gradient)
{
    // A null gradient only drops the pointer; the last name and icon stay.
    gradient_ = gradient;
    if (!gradient)
        return;
    name_ = QString::fromStdU16String(gradient->name());
    setIcon(QIcon(QPixmap::fromImage(iconImage(*gradient, name_, locked_))));
}

void GradMapItem::setName(const QString& name)
{
    name_ = name;
    if (gradient_)
        gradient_->setName(name.toStdU16String());
}

void GradMapItemView::dragMoveEvent(QDragMoveEvent* event)
{
    // Set before the base handler, which works out the indicator's place only while it is shown.
    setDropIndicatorShown(true);
    QTreeView::dragMoveEvent(event);
}

void GradMapItemView::dropEvent(QDropEvent* event)
{
    QAbstractItemView::dropEvent(event);
    setDropIndicatorShown(true);
}
