/*
 * Drives a scrollable grid of brush sizes. A mouse move hit-tests the grid in device pixels and
 * the view remembers the cell; press, release and the circle on the canvas then read that cell
 * through hoveredSize(). The preset list lives in the widget and is handed to the view for layout
 * and again for painting, so a later change of the list has to be followed by layoutList().
 */
#include "ui/panels/widget_brush_size.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/brush/dialog_brush_size.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/list_settings.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_control.h"

namespace {

constexpr int brushSizeScrollBarWidth = 20;
constexpr int brushSizeRowHeight = 50;
constexpr int brushSizeMinimumHeight = 50;
// One step of a common wheel in Qt's angleDelta(), which counts eighths of a degree: 15 degrees *
// 8 = 120.
constexpr int brushSizeWheelNotch = 120;
// "Edit Brush Size".
constexpr int brushSizeEditText = 900;

} // namespace

WidgetBrushSize::WidgetBrushSize(QWidget* parent)
    : QWidget(parent), scrollBar(new QScrollBar(Qt::Vertical, this)), scrollLink_(scrollBar)
{
    sizes_ = defaultSizes();
    view.setScrollBar(&scrollLink_);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    editAction = new QAction(AppContext::instance().miscText(brushSizeEditText), this);
    // Without tracking Qt sends moves only while a button is down, and hovering would neither mark
    // a cell nor show the circle.
    setMouseTracking(true);
    setMinimumHeight(brushSizeMinimumHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(scrollBar, &QScrollBar::valueChanged, this, &WidgetBrushSize::onScroll);
    connect(editAction, &QAction::triggered, this, &WidgetBrushSize::onMenuEdit);
}

std::vector<double> WidgetBrushSize::defaultSizes()
{
    return defaultBrushSizeList();
}

void WidgetBrushSize::setSizes(const std::vector<double>& sizes)
{
    sizes_ = sizes;
    layoutList();
}

void WidgetBrushSize::layoutList()
{
    const double r = devicePixelRatioF();
    scrollBar->setGeometry(width() - brushSizeScrollBarWidth, 0, brushSizeScrollBarWidth, height());
    // The view is laid out in device pixels, rounded up, while the bar is placed in logical ones:
    // a widget of 200 x 80 at ratio 1.5 gives the view ceil(180 * 1.5) = 270 by 120.
    view.resize(sizes_, int(std::ceil((width() - brushSizeScrollBarWidth) * r)), int(std::ceil(height() * r)), r);
    repaint();
    // The row count is read after the view was laid out for the new width. If the new range moves
    // the bar's value, onScroll() paints again.
    setListScrollRange(scrollBar, view.rows(), brushSizeRowHeight, height());
}

double WidgetBrushSize::hoveredSize() const
{
    const int hover = view.hover();
    // The index comes from the view and is checked against the present list, so a shortened list
    // is not read past its end. 0.0 means no cell, and callers test for it.
    return hover < 0 || hover >= int(sizes_.size()) ? 0.0 : sizes_[size_t(hover)];
}

void WidgetBrushSize::selectHoveredSize()
{
    const double size = hoveredSize();
    if (size == 0.0)
        return;
    if (WidgetBrushControl* control = panelServices().brushControl)
        control->setBrushSize(size);
}

void WidgetBrushSize::onScroll(int)
{
    repaint();
}

void WidgetBrushSize::onMenuEdit()
{
    DialogBrushSize dialog(sizes_, this);
    const bool accepted = dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    sizes_ = dialog.sizes();
    layoutList();
}

void WidgetBrushSize::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.render(&painter, sizes_);
}

void WidgetBrushSize::resizeEvent(QResizeEvent*)
{
    layoutList();
}

void WidgetBrushSize::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    view.setPressed(true);
    selectHoveredSize();
    repaint();
}

void WidgetBrushSize::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Selected a second time because the pointer may have reached another cell since the
        // press; the last cell wins.
        selectHoveredSize();
        view.setPressed(false);
        repaint();
    } else if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        menu.addAction(editAction);
        const QPoint global = mapToGlobal(event->position().toPoint());
        if (menuRunner)
            menuRunner(menu, global);
        else
            menu.exec(global);
    }
}

void WidgetBrushSize::mouseMoveEvent(QMouseEvent* event)
{
    const double r = devicePixelRatioF();
    if (!view.hitTest(int(event->position().x() * r), int(event->position().y() * r)))
        return;
    repaint();
    const double size = hoveredSize();
    if (WidgetChild* child = panelCanvas(); child && size != 0.0)
        child->showBrushCircle(size, true);
}

void WidgetBrushSize::leaveEvent(QEvent*)
{
    if (view.hitTest(-1, -1))
        repaint();
}

void WidgetBrushSize::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    // Small deltas add up until a notch is reached: three of 50 make 150, which scrolls one step
    // of 25, and the sum then starts again at 0.
    wheelAccumulator_ += event->angleDelta().y();
    if (std::abs(wheelAccumulator_) < brushSizeWheelNotch)
        return;
    // Half a row a notch; the bar counts logical pixels at every ratio.
    const int step = brushSizeRowHeight / 2;
    scrollBar->setValue(scrollBar->value() + (wheelAccumulator_ > 0 ? -step : step));
    wheelAccumulator_ = 0;
    repaint();
}
