#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "engine/uiview/brush_size_list_view.h"
#include "ui/common/list_scroll_range.h"
#include "ui/panels/panel_canvas.h"

class QAction;
class QDialog;
class QMenu;
class QScrollBar;

// The brush size list: the preset sizes as a grid of cells drawn by the engine's view. A click gives
// the hovered size to the active brush, hovering shows it as a circle on the canvas, and the
// context menu edits the presets.
class WidgetBrushSize : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetBrushSize(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(200, 80); }

    // The 24 sizes offered when no list was stored.
    static std::vector<double> defaultSizes();
    // The presets; the grid is laid out again.
    void setSizes(const std::vector<double>& sizes);
    const std::vector<double>& sizes() const { return sizes_; }

    // Places the scroll bar and lays the grid out for the widget's size.
    void layoutList();
    // The preset of the hovered cell; 0 without one.
    double hoveredSize() const;
    // Gives the hovered preset to the brush controls.
    void selectHoveredSize();

    tolv::BrushSizeListView view;
    QScrollBar* scrollBar = nullptr;
    QAction* editAction = nullptr;
    // Runs the context menu at the global position; tests replace it.
    std::function<void(QMenu& menu, const QPoint& position)> menuRunner;
    // Runs a modal dialog and tells whether it was accepted; tests replace it.
    std::function<bool(QDialog& dialog)> dialogRunner;

public slots:
    void onScroll(int value);
    void onMenuEdit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<double> sizes_;
    ListScrollBarLink scrollLink_;
    int wheelAccumulator_ = 0;
};
