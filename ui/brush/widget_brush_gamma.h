#pragma once

#include <QWidget>

#include <cstdint>

#include "engine/image/image_view.h"

// The pen pressure curve: one exponent g (output = input ^ g) drawn as a curve with its value and
// "Hard" or "Soft". The pointer's x sets it: 0.2 at the left edge, 1 in the middle, 4 at the right
// edge, linear on each half; a double-click puts it back to 1. The host reads and writes gamma.
class WidgetBrushGamma : public QWidget {
    Q_OBJECT

public:
    static constexpr int64_t doubleClickQuietMsec = 500;

    explicit WidgetBrushGamma(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(140, 140); }
    // g from a position in device pixels; then drawn and shown.
    void setFromPosition(double x);
    // The curve, guides and label into the image.
    void redraw();

    double gamma = 1.0;
    tolv::CImageView image;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Far enough back that the first release is never taken for the end of a double-click.
    int64_t doubleClickedAt_ = -doubleClickQuietMsec;
};

// The exponent with two decimals, "(Hard)" above 1.2 and "(Soft)" below 0.8.
QString brushGammaLabel(double gamma);
