#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/image/image_view.h"

// Asks for a background colour, starting from the given one (0xAARRGGBB): the colour picked, opaque, or
// nothing when the question was cancelled. The background colour dialog sits in a library above this
// one and installs itself here.
using TBackgroundColourQuestion = std::function<std::optional<uint32_t>(uint32_t colour)>;
// Installs the question the swatch asks on a click and returns the one it replaces; without one a
// click asks nothing.
TBackgroundColourQuestion setBackgroundColourQuestion(TBackgroundColourQuestion question);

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
