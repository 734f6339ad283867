#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "engine/image/image_view.h"

// One colour of the text dialog as a small swatch with a red frame; a transparent colour shows a
// checkerboard. A press asks for a new colour (alpha included) and tells the current text dialog.
class WidgetTextColor : public QWidget {
    Q_OBJECT

public:
    explicit WidgetTextColor(QWidget* parent = nullptr);

    // 0xAARRGGBB; neither repaints.
    uint32_t color() const { return color_; }
    void setColor(uint32_t colour) { color_ = colour; }
    QSize sizeHint() const override { return QSize(swatchSide, swatchSide); }

    // Asks the user for a colour starting from the given one; false when cancelled. Tests replace it.
    using TColorChooser = std::function<bool(QWidget* parent, uint32_t& colour)>;
    static void setColorChooser(TColorChooser chooser);

    static constexpr int swatchSide = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    tolv::CImageView swatch_;
    uint32_t color_ = 0xFF000000u;
};
