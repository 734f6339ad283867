/*
 * Hands mouse input to the bar model, which edits the widget's own gradient, and tells listeners
 * about the change. Each mouse handler converts its event to device pixels first, the unit
 * resizeAt sizes the bar in. The bar remembers the dragged and the selected anchor from one event
 * to the next. flip and setGradient change the gradient without a repaint or signal, which is left
 * to the caller.
 */
#include "ui/gradation/widget_grad_edit.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "engine/colour/gradient.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"

WidgetGradEdit::WidgetGradEdit(QWidget* parent) : QWidget(parent), gradient_(std::make_unique<tolv::TGradient>())
{
    // Moves must arrive without a pressed button too, for the cursor to change over a movable
    // anchor.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// Defined here because the unique_ptr needs the complete gradient type to delete it, and the
// header only declares it.
WidgetGradEdit::~WidgetGradEdit() = default;

void WidgetGradEdit::setGradient(const tolv::TGradient& source)
{
    gradient_->copyFrom(source);
    // The bar's anchor pointers refer to the old contents, which the copy replaces.
    bar.forgetAnchors();
}

void WidgetGradEdit::flip()
{
    gradient_->reverse();
}

void WidgetGradEdit::setActiveAnchorInterpolation(int mode)
{
    tolv::TGradientAnchor* anchor = activeAnchor();
    if (!anchor)
        return;
    anchor->type = mode;
    emit anchorChanged();
}

QPoint WidgetGradEdit::devicePoint(const QMouseEvent* event) const
{
    const double ratio = bar.devicePixelRatio();
    // Uses the ratio the bar was last sized with, so that hits match its geometry: 10.7 at 1.5
    // gives 16.
    return {int(event->position().x() * ratio), int(event->position().y() * ratio)};
}

void WidgetGradEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    bar.beginDrag(*gradient_, at.x(), at.y());
    emit activeAnchorChanged();
}

void WidgetGradEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    // Both signals go out on each move of a drag, so their listeners should be quick.
    if (bar.getDragAnchor()) {
        bar.drag(*gradient_, at.x(), at.y());
        update();
        emit anchorChanged();
        emit activeAnchorChanged();
    }
    tolv::TGradientAnchor* hit = nullptr;
    setCursor(bar.hitTestMovable(*gradient_, at.x(), at.y(), hit) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void WidgetGradEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    bar.endDrag(*gradient_, at.x(), at.y());
    update();
    emit anchorChanged();
    emit activeAnchorChanged();
}

void WidgetGradEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    bar.addAnchorAt(*gradient_, at.x(), at.y());
    update();
    emit anchorChanged();
}

void WidgetGradEdit::resizeAt(double ratio)
{
    bar.resize(int32_t(std::ceil(width() * ratio)), int32_t(std::ceil(height() * ratio)), ratio);
}

void WidgetGradEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeAt(devicePixelRatioF());
}

void WidgetGradEdit::paintEvent(QPaintEvent*)
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    // Without the engine's drawing state nothing is painted.
    if (!state)
        return;
    QPainter painter(this);
    const uint32_t background = palette().color(QPalette::Window).rgba();
    bar.redud(&painter, *state, *gradient_, background, 0, 0);
}
