#pragma once

#include <QWidget>

#include <cstdint>

#include "engine/image/image_view.h"

// The background swatch of the new-illustration page: a checkerboard for a transparent background or
// the chosen colour, drawn over the left half of the widget. A click picks the colour.
class WidgetBG : public QWidget {
    Q_OBJECT

public:
    enum Kind : int { kindTransparent = 0, kindColor = 1 };

    explicit WidgetBG(QWidget* parent = nullptr);

    // Stores both and renders; the caller repaints.
    void setBackground(int kind, uint32_t colour);
    // Renders at the widget's own pixel ratio.
    void render();
    // Renders for the given pixel ratio: ceil(width x ratio / 2) by ceil(height x ratio) pixels.
    void renderAt(double ratio);

    tolv::CImageView view;
    int kind = kindTransparent;
    // 0xAARRGGBB.
    uint32_t colour = 0xffffffffu;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Any button picks the colour; an accepted pick makes the background that colour, opaque, and
    // switches the new-illustration page to "Color".
    void mousePressEvent(QMouseEvent* event) override;
};
