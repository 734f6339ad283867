#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class WidgetColorGradImage;
class WidgetColorInfo2;

// The colour panel: the colour information on the left, the colour selector that sets the
// foreground colour on the right.
class WidgetColor : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetColor(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The foreground colour changed elsewhere: the selector's markers move to it and the
    // swatches show it.
    void rebuild();
    // Shows the engine's colours again without moving the markers.
    void refresh();
    // The selector's layout (0 bar and square, 1 ring and square, 2 bar and triangle, 3 ring and
    // triangle); the foreground colour stays as it is.
    void setSelectorMode(int mode);
    int selectorMode() const;

    WidgetColorInfo2* colorInfo = nullptr;
    WidgetColorGradImage* gradImage = nullptr;

signals:
    void mousePressed();
    void mouseReleased();
    void mouseMoved();
    void colorChanged();

public slots:
    // Another panel set the engine's foreground colour.
    void onColorChanged();
    void onUiPixelRatioChanged();

private:
    // 120 pixels at the interface's scale, or the height the colour information's column of fixed-size
    // swatches, labels and buttons needs where that is more: a shorter panel would lay them over each other.
    void applyMinimumHeight();
};
