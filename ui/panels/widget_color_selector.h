#pragma once

#include <QWidget>

#include <cstdint>

// A small colour swatch that opens the colour dialog: an accepted choice becomes its colour and
// is announced. A fully transparent colour shows as a checkerboard. Its owner may set the colour
// directly.
class WidgetColorSelector : public QWidget {
    Q_OBJECT

public:
    explicit WidgetColorSelector(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(18, 18); }

    // 0xAARRGGBB.
    uint32_t color = 0xff000000u;

signals:
    void colorChanged(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
