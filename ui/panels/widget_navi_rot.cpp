/*
 * Couples a slider of whole degrees to the current view's rotation, in both directions. A slider
 * change is written to the view in radians and announced with viewTurned, while updateAngle reads
 * the view back into the slider. Both paths negate the angle unless the view is mirrored, and they
 * have to agree on that, or reading back would turn the picture. A value set from code runs the
 * same slot as a drag by the user.
 */
#include "ui/panels/widget_navi_rot.h"

#include <QLabel>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

constexpr int naviRotIconSide = 16;
constexpr int halfTurnDegrees = 180;
// Room for a sign and three digits, as in -180.
constexpr int angleTextWidth = 4;
enum class NaviRotText { degrees = 2 };

QString naviDegreeUnit()
{
    return QLatin1Char(' ') + AppContext::instance().rotateText(int(NaviRotText::degrees));
}

// Into -180 .. 180 by at most one turn each way.
int wrapDegrees(int degrees)
{
    // 190 becomes -170 and -200 becomes 160, while -180 and 180 both stay, so the slider can rest
    // at either end.
    if (degrees < -halfTurnDegrees)
        degrees += 2 * halfTurnDegrees;
    if (degrees > halfTurnDegrees)
        degrees -= 2 * halfTurnDegrees;
    return degrees;
}

} // namespace

WidgetNaviRot::WidgetNaviRot()
{
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(naviRotIconSide, naviRotIconSide));
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(-halfTurnDegrees, halfTurnDegrees);
    angleLabel = new QLabel(angleText(0), this);
    toolBar->addWidget(slider);
    toolBar->addWidget(angleLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    connect(slider, &QSlider::valueChanged, this, &WidgetNaviRot::onSliderChange);
}

QString WidgetNaviRot::angleText(int degrees)
{
    return QString::number(degrees).rightJustified(angleTextWidth, QLatin1Char(' ')) + naviDegreeUnit();
}

void WidgetNaviRot::onUiPixelRatioChanged()
{
    const int side = int(AppContext::instance().devicePixelRatio(this) * naviRotIconSide);
    toolBar->setIconSize(QSize(side, side));
}

int WidgetNaviRot::value() const
{
    return slider->value();
}

// A value that differs from the present one goes on to onSliderChange and turns the view; an equal
// one does nothing.
void WidgetNaviRot::setValue(int degrees)
{
    slider->setValue(wrapDegrees(degrees));
}

void WidgetNaviRot::updateAngle()
{
    const WidgetChild* child = panelCanvas();
    if (!child) {
        if (slider->value() != 0)
            slider->setValue(0);
        slider->setEnabled(false);
        angleLabel->setText(QStringLiteral("0") + naviDegreeUnit());
        angleLabel->setEnabled(false);
        return;
    }
    const tolv::CMangaViewTransform& view = child->view().transform;
    // An angle of 0.5 radians is 28.65 degrees and rounds to 29. A plain view shows it as -29, and
    // the slider's change then sets the view to 29 degrees, about 0.506 radians.
    const int degrees = wrapDegrees(int(std::lround(view.angle * halfTurnDegrees / std::numbers::pi)));
    const int shown = view.isMirrored() ? degrees : -degrees;
    slider->setEnabled(true);
    // The slider's change writes the whole degree back to the view.
    if (slider->value() != shown)
        slider->setValue(shown);
    angleLabel->setEnabled(true);
    angleLabel->setText(angleText(shown));
}

void WidgetNaviRot::onSliderChange(int degrees)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    double radians = degrees * std::numbers::pi / halfTurnDegrees;
    if (radians < -std::numbers::pi)
        radians += 2.0 * std::numbers::pi;
    else if (radians > std::numbers::pi)
        radians -= 2.0 * std::numbers::pi;
    // The slider turns the picture the way it moves: a plain view's angle runs the other way.
    child->viewCommands().setViewRotation(child->view().transform.isMirrored() ? radians : -radians);
    angleLabel->setText(angleText(degrees));
    // Comes after the view has its new angle, because the listeners read the view.
    emit viewTurned();
}
