/*
 * Feeds the mouse to the engine's colour selector and paints the image it composes, while the
 * subclasses decide what a pick changes. On press and move the selector takes the point first and
 * the handler then reads the picked colour; on release the handler runs before the selector lets
 * go. The panel's editor writes the engine's foreground colour, the background editor keeps the
 * pick to itself, and the layer editor previews it on the canvas.
 */
#include "ui/panels/widget_color_grad.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/display_color_transform.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_palette.h"

WidgetColorGradBase::WidgetColorGradBase(QWidget* parent) : QWidget(parent)
{
    // Moves arrive without a button as well, so onSelectorMoved() also runs on hover; a subclass
    // that must not act then has to test isHeld().
    setAttribute(Qt::WA_MouseTracking);
    selector.setScale(tolv::uiScale());
    selector.reset();
}

void WidgetColorGradBase::rebuildImage()
{
    const double ratio = devicePixelRatioF();
    // Set again before the layout, as the interface scale may have changed since the constructor
    // ran.
    selector.setScale(tolv::uiScale());
    selector.resize(int32_t(std::ceil(width() * ratio)), int32_t(std::ceil(height() * ratio)), ratio);
    // Until its first use the selector keeps its start markers.
    if (selector.isLocated())
        reloadColor();
}

void WidgetColorGradBase::locateForeColor()
{
    // Without an engine state the markers stay where they are.
    if (const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        selector.locateColor(state->getForeColor());
    repaint();
}

QPointF WidgetColorGradBase::devicePoint(const QMouseEvent* event) const
{
    // The selector works in device pixels, whole ones.
    const double ratio = devicePixelRatioF();
    const QPointF p = event->position();
    // The fraction is cut off: x = 33.4 at ratio 1.5 is 50.1 and becomes 50.
    return QPointF(int(p.x() * ratio), int(p.y() * ratio));
}

void WidgetColorGradBase::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    const QPointF p = devicePoint(event);
    selector.press(p.x(), p.y());
    onSelectorPressed();
}

void WidgetColorGradBase::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPointF p = devicePoint(event);
    selector.drag(p.x(), p.y());
    onSelectorMoved();
}

void WidgetColorGradBase::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Must come before release(): the handler of the colour panel takes the colour only while a
    // part is held. A press that caught no part ends without a report.
    if (isHeld())
        onSelectorReleased();
    selector.release();
}

void WidgetColorGradBase::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    selector.render(palette().color(QPalette::Window).rgb());
    // Works on the view that render() has just filled, so it belongs between composing and
    // drawing.
    applyDisplayColorTransform(panelCanvas(), selector.view());
    QPainter painter(this);
    selector.view().draw(&painter);
}

void WidgetColorGradBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildImage();
}

WidgetColorGradImage::WidgetColorGradImage(QWidget* parent) : WidgetColorGradBase(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
}

void WidgetColorGradImage::reloadColor()
{
    locateForeColor();
}

bool WidgetColorGradImage::takePickedColor()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    // Hover moves come through here too; without this test, passing over the selector would change
    // the foreground colour.
    if (!isHeld() || !state)
        return false;
    // Set before the signal, because the colour information reads the colour back from the engine
    // when it hears of the change.
    state->setForeColor(selector.pickedColor());
    repaint();
    emit colorChanged();
    return true;
}

void WidgetColorGradImage::onSelectorPressed()
{
    takePickedColor();
    emit mousePressed();
}

void WidgetColorGradImage::onSelectorMoved()
{
    takePickedColor();
    emit mouseMoved();
}

void WidgetColorGradImage::onSelectorReleased()
{
    // The palette is synced at the end of a drag, not on every move, and only if a colour was
    // taken.
    if (takePickedColor()) {
        if (WidgetPalette* palette = panelServices().palette)
            palette->syncPalette();
    }
    // The pick is settled: the views that draw in the foreground colour follow once, not per move.
    if (IHostViews* host = panelHost<IHostViews>()) {
        host->refreshAfterColorChange();
        host->updateGradPreview(-1);
    }
    emit mouseReleased();
}

WidgetColorGradBG::WidgetColorGradBG(QWidget* parent) : WidgetColorGradBase(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetColorGradBG::reloadColor()
{
    // The selector itself holds this editor's colour, so there is no target to load it from.
    if (panelCanvas())
        repaint();
}

void WidgetColorGradBG::onSelectorPressed()
{
    repaint();
}

void WidgetColorGradBG::onSelectorMoved()
{
    repaint();
}

void WidgetColorGradBG::onSelectorReleased()
{
    // The pick stays here: the dialog that shows this editor hands it to the document after OK, so
    // that Cancel leaves the document as it was and OK is one undo entry.
    repaint();
}

WidgetColorGradLayer::WidgetColorGradLayer(QWidget* parent) : WidgetColorGradBase(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetColorGradLayer::reloadColor()
{
    if (!followsLayer)
        return;
    const WidgetChild* child = panelCanvas();
    const tolv::CMangaLayer* layer = child ? child->document().getActiveLayer() : nullptr;
    // No canvas or no active layer leaves the markers as they are.
    if (!layer)
        return;
    selector.locateColor(layer->attributes.color);
    repaint();
}

void WidgetColorGradLayer::applyToLayer()
{
    // Comes before the test because it is all that happens when followsLayer is off or there is no
    // canvas.
    repaint();
    if (WidgetChild* child = followsLayer ? panelCanvas() : nullptr) {
        child->layerList().previewLayerColour(selector.pickedColor());
        emit colourPreviewed();
    }
}

void WidgetColorGradLayer::onSelectorPressed()
{
    applyToLayer();
}

void WidgetColorGradLayer::onSelectorMoved()
{
    applyToLayer();
}

void WidgetColorGradLayer::onSelectorReleased()
{
    applyToLayer();
}
