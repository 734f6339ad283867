#include "ui/common/widget_color_button.h"

#include <QPainter>

#include "ui/common/workaround_color_dialog.h"

namespace {

constexpr int colorButtonSide = 18;
constexpr QRgb colorButtonOpaque = 0xff000000u;

QRgb opaqueColor(QRgb color)
{
    return color | colorButtonOpaque;
}

} // namespace

WidgetColorButton::WidgetColorButton(QRgb color, QWidget* parent) : QWidget(parent), mColor(opaqueColor(color))
{
}

WidgetColorButton::WidgetColorButton(QWidget* parent) : QWidget(parent)
{
}

void WidgetColorButton::setColor(QRgb color)
{
    mColor = opaqueColor(color);
}

QSize WidgetColorButton::sizeHint() const
{
    return {colorButtonSide, colorButtonSide};
}

QSize WidgetColorButton::minimumSizeHint() const
{
    return {colorButtonSide, colorButtonSide};
}

void WidgetColorButton::onCurrentColorChanged(const QColor& color)
{
    emit colorChanging(opaqueColor(color.rgb()));
}

void WidgetColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(mColor));
}

void WidgetColorButton::mousePressEvent(QMouseEvent*)
{
    workaroundColorDialog dialog(QColor::fromRgb(mColor));
    connect(&dialog, &workaroundColorDialog::currentColorChanged, this, &WidgetColorButton::onCurrentColorChanged);
    const int result = dialog.exec();
    disconnect(&dialog, &workaroundColorDialog::currentColorChanged, this, &WidgetColorButton::onCurrentColorChanged);
    if (result == QDialog::Accepted) {
        mColor = opaqueColor(dialog.selectedColor().rgb());
        update();
        emit colorChanged(mColor);
    } else {
        emit colorChanging(mColor);
    }
}
