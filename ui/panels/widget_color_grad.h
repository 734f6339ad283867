#pragma once

#include <QWidget>

#include "engine/colour/colour_selector.h"
#include "ui/panels/panel_canvas.h"

// A colour editor on the engine's colour selector: a hue strip or ring beside a saturation/value
// square or triangle. The widget hands the selector the mouse in device pixels and paints the
// image the selector composes; what a picked colour changes is up to the subclass.
class WidgetColorGradBase : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetColorGradBase(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(128, 100); }

    // Lays the selector out for the widget's size in device pixels; a used selector shows its
    // target's colour again afterwards.
    void rebuildImage();
    // Places the markers on the engine's foreground colour.
    void locateForeColor();

    tolv::CColorSelector selector;

public slots:
    // Shows the target's colour.
    virtual void reloadColor() = 0;
    virtual void onSelectorPressed() = 0;
    virtual void onSelectorReleased() = 0;
    virtual void onSelectorMoved() = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // A part of the selector follows the pointer.
    bool isHeld() const { return selector.draggingSv() || selector.draggingHue(); }

private:
    QPointF devicePoint(const QMouseEvent* event) const;
};

// The colour panel's editor: it sets the engine's foreground colour.
class WidgetColorGradImage : public WidgetColorGradBase {
    Q_OBJECT

public:
    explicit WidgetColorGradImage(QWidget* parent = nullptr);

signals:
    void mousePressed();
    void mouseReleased();
    void mouseMoved();
    void colorChanged();

public slots:
    void reloadColor() override;
    void onSelectorPressed() override;
    void onSelectorReleased() override;
    void onSelectorMoved() override;

private:
    // Foreground := the picked colour, shown at once; false when nothing is held.
    bool takePickedColor();
};

// The background-colour dialog's editor: picks stay in the selector, for the dialog to read.
class WidgetColorGradBG : public WidgetColorGradBase {
    Q_OBJECT

public:
    explicit WidgetColorGradBG(QWidget* parent = nullptr);

public slots:
    void reloadColor() override;
    void onSelectorPressed() override;
    void onSelectorReleased() override;
    void onSelectorMoved() override;
};

// The layer- and material-property dialogs' editor: in the layer dialog every pick, hover included,
// becomes the active layer's colour at once, and the dialog records the change when it is accepted.
class WidgetColorGradLayer : public WidgetColorGradBase {
    Q_OBJECT

public:
    explicit WidgetColorGradLayer(QWidget* parent = nullptr);

    // Off in the material dialog, whose colour belongs to a frame: picks then stay in the selector
    // and the layer's own colour is neither read nor changed.
    bool followsLayer = true;

signals:
    // A pick was handed to the canvas's active layer, which the canvas now shows in it.
    void colourPreviewed();

public slots:
    void reloadColor() override;
    void onSelectorPressed() override;
    void onSelectorReleased() override;
    void onSelectorMoved() override;

private:
    void applyToLayer();
};
