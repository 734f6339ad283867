#include "ui/panels/widget_navi_rot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <cmath>
#include <numbers>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

// The view's angle (0 .. 2 pi) as -180 .. 180 whole degrees.
int naviRotDegrees(double radians)
{
    int degrees = int(std::lround(radians * 180.0 / std::numbers::pi));
    if (degrees > 180)
        degrees -= 360;
    return degrees;
}

} // namespace

WidgetNaviRot::WidgetNaviRot()
{
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(-180, 180);
    slider->setFocusPolicy(Qt::NoFocus);
    degreeLabel = new QLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(slider, 1);
    layout->addWidget(degreeLabel);
    connect(slider, &QSlider::valueChanged, this, &WidgetNaviRot::onSliderMoved);
    updateIcons();
    syncWithCanvas();
}

void WidgetNaviRot::updateIcons()
{
    const int side = int(std::lround(16 * AppContext::instance().devicePixelRatio(this)));
    degreeLabel->setMinimumWidth(side * 3);
}

void WidgetNaviRot::syncWithCanvas()
{
    const WidgetChild* child = panelCanvas();
    const int degrees = child ? naviRotDegrees(child->canvas.view->transform.angle) : 0;
    setEnabled(child != nullptr);
    const QSignalBlocker block(slider);
    slider->setValue(degrees);
    degreeLabel->setText(QString::number(degrees) + QChar(0x00B0));
}

void WidgetNaviRot::onSliderMoved(int degrees)
{
    degreeLabel->setText(QString::number(degrees) + QChar(0x00B0));
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    child->canvas.view->transform.setRotation(degrees * std::numbers::pi / 180.0);
    child->clearCacheAndRepaint();
}
