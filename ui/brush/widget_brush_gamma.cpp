/*
 * Lets the user set a pressure exponent by pointer position and shows the resulting curve. Pointer
 * events are converted to device pixels and go through setFromPosition, which changes gamma,
 * redraws the off-screen image and repaints; painting only copies that image. Code that writes
 * gamma directly must call redraw itself, or the old curve stays on screen.
 */
#include "ui/brush/widget_brush_gamma.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"

namespace {

constexpr double gammaLeftEdge = 0.2;
constexpr double gammaRightEdge = 4.0;
constexpr double gammaHardAbove = 1.2;
constexpr double gammaSoftBelow = 0.8;
constexpr uint32_t gammaBackground = 0xffffffff;
constexpr uint32_t gammaInk = 0xff000000;
constexpr uint8_t gammaGuideOpacity = 32;
constexpr int gammaHardText = 62;
constexpr int gammaSoftText = 63;
constexpr double gammaFontSize = 10.0;
constexpr double gammaLabelX = 5.0;
constexpr double gammaLabelY = 15.0;
const QColor gammaLabelColour(32, 32, 32);

} // namespace

// The limits are compared with the exact value, not the rounded text: 1.204 reads "1.20" and still
// gets the word for hard, while 1.2 itself gets none.
QString brushGammaLabel(double gamma)
{
    QString label = QString::number(gamma, 'f', 2);
    const AppContext& context = AppContext::instance();
    if (gamma > gammaHardAbove)
        label += QStringLiteral(" (") + context.envSettingsText(gammaHardText) + QStringLiteral(")");
    else if (gamma < gammaSoftBelow)
        label += QStringLiteral(" (") + context.envSettingsText(gammaSoftText) + QStringLiteral(")");
    return label;
}

WidgetBrushGamma::WidgetBrushGamma(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetBrushGamma::setFromPosition(double x)
{
    const int32_t w = image.width;
    const int32_t c = w / 2;
    // A width below 2 has no half to divide by, so the neutral exponent is used.
    if (c <= 0) {
        gamma = 1.0;
    } else {
        // A drag goes on sending positions after the pointer leaves the widget, so x can be
        // negative or beyond the width.
        x = std::clamp(x, 0.0, double(w));
        // With a width of 140 the middle is 70: x 105 gives 35 * 3 / 70 + 1 = 2.5, and x 35 gives
        // 35 * 0.8 / 70 + 0.2 = 0.6.
        gamma = x > c ? (x - c) * (gammaRightEdge - 1.0) / c + 1.0 : x * (1.0 - gammaLeftEdge) / c + gammaLeftEdge;
    }
    redraw();
    repaint();
}

void WidgetBrushGamma::redraw()
{
    const int32_t w = image.width;
    const int32_t h = image.height;
    const double r = image.devicePixelRatio();
    image.fill(gammaBackground);
    image.drawLine(0, h / 2, w, h / 2, gammaInk, gammaGuideOpacity);
    image.drawLine(w / 2, 0, w / 2, h, gammaInk, gammaGuideOpacity);
    int32_t previous = 0;
    for (int32_t i = 0; i < w; ++i) {
        const double t = gamma == 1.0 ? double(i) / w : std::pow(double(i) / w, gamma);
        // Rounded to the nearest row. Height 0 is the bottom row, h - 1, and larger heights go up.
        const int32_t height = int32_t(std::floor(h * t + 0.5));
        if (height == previous)
            image.blendPixelNormal(i, h - height - 1, gammaInk, 255);
        // A steep step is joined to the column before, so the curve stays unbroken.
        for (int32_t y = h - previous - 2; height > previous && y >= h - height - 1; --y)
            image.blendPixelNormal(i, y, gammaInk, 255);
        // With height 140 and gamma 0.2, column 1 jumps from 0 to 52; the loop above then fills
        // rows 138 up to 87.
        previous = height;
    }
    if (QImage* target = image.image()) {
        QPainter painter(target);
        QFont font = painter.font();
        font.setPixelSize(std::max(1, int(gammaFontSize * r)));
        painter.setFont(font);
        painter.setPen(gammaLabelColour);
        painter.drawText(QPointF(gammaLabelX * r, gammaLabelY * r), brushGammaLabel(gamma));
    }
}

void WidgetBrushGamma::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    image.drawAt(&painter, 0, 0);
}

void WidgetBrushGamma::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    image.setDevicePixelRatio(r);
    // Rounded up so that the image also covers a last partial pixel: 141 at ratio 1.25 gives 177.
    image.resize(int(std::ceil(width() * r)), int(std::ceil(height() * r)));
    redraw();
}

void WidgetBrushGamma::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setFromPosition(event->position().x() * image.devicePixelRatio());
}

void WidgetBrushGamma::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves with no button held. The exact comparison drops those,
    // and drags with a second button down.
    if (event->buttons() == Qt::LeftButton)
        setFromPosition(event->position().x() * image.devicePixelRatio());
}

void WidgetBrushGamma::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double-click would set gamma from the pointer and undo the reset. A
    // double-click at 10000 ms makes a release at 10120 ms ignored; one at 10500 ms counts again.
    if (event->button() == Qt::LeftButton && tolv::elapsedMsec() - doubleClickedAt_ >= doubleClickQuietMsec)
        setFromPosition(event->position().x() * image.devicePixelRatio());
}

void WidgetBrushGamma::mouseDoubleClickEvent(QMouseEvent*)
{
    gamma = 1.0;
    redraw();
    repaint();
    doubleClickedAt_ = tolv::elapsedMsec();
}
