#pragma once

#include <QWidget>

#include <memory>

#include "engine/paint/gradient_bar_view.h"

namespace tolv {
class TGradient;
struct TGradientAnchor;
} // namespace tolv

// The gradient bar of the gradation-map bar: the edited gradient as a strip with a marker per anchor.
// A press picks an anchor, a drag moves an inner one, a double click adds one in the strip's colour.
// The widget owns the gradient; the engine-side bar model does the geometry in device pixels.
class WidgetGradEdit : public QWidget {
    Q_OBJECT

public:
    static constexpr int preferredHeight = 60;

    explicit WidgetGradEdit(QWidget* parent = nullptr);
    ~WidgetGradEdit() override;

    QSize sizeHint() const override { return {1, preferredHeight}; }

    tolv::TGradient* gradient() const { return gradient_.get(); }
    // Copies the source; no anchor is active or dragged afterwards. Neither repaints nor announces.
    void setGradient(const tolv::TGradient& source);
    // Every position p becomes 1 - p.
    void flip();
    // The active anchor takes the interpolation, announced; nothing without one.
    void setActiveAnchorInterpolation(int mode);
    tolv::TGradientAnchor* activeAnchor() const { return bar.getSelectedAnchor(); }
    // Sizes the bar model for the widget at that device pixel ratio; a resize does it at the widget's own.
    void resizeAt(double ratio);

    tolv::CGradientBarView bar;

signals:
    void anchorChanged();
    void activeAnchorChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The event's position in device pixels, truncated.
    QPoint devicePoint(const QMouseEvent* event) const;

    std::unique_ptr<tolv::TGradient> gradient_;
};
