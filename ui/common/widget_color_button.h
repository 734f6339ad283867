#pragma once

#include <QColor>
#include <QRgb>
#include <QWidget>

// A colour swatch that opens the colour dialog when pressed. While the user browses the dialog it
// reports colorChanging for each colour, for live previews; an accepted dialog makes the choice the
// button's colour and reports colorChanged; a cancelled one reports colorChanging with the colour
// the button kept, so that a preview can go back. Its colour is always opaque.
class WidgetColorButton : public QWidget {
    Q_OBJECT

public:
    explicit WidgetColorButton(QRgb color, QWidget* parent = nullptr);
    explicit WidgetColorButton(QWidget* parent = nullptr);

    QRgb color() const { return mColor; }
    // Opaque; no signal, no repaint.
    void setColor(QRgb color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QRgb mColor = 0xff000000u;

signals:
    void colorChanged(QRgb color);
    void colorChanging(QRgb color);

public slots:
    void onCurrentColorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
