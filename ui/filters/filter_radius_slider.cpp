#include "ui/filters/filter_radius_slider.h"

#include "engine/uiview/slider_curve.h"

namespace {

constexpr double filterRadiusTwoDecimalsBelow = 10.0;

tolv::SliderCurve filterRadiusCurve(double lowest)
{
    tolv::SliderCurve curve;
    curve.addPoint(0.0, lowest);
    curve.addPoint(0.4, 10.0);
    curve.addPoint(0.6, 50.0);
    curve.addPoint(0.85, 100.0);
    curve.addPoint(1.0, 300.0);
    return curve;
}

} // namespace

double filterRadiusAt(double lowest, int position)
{
    return filterRadiusCurve(lowest).positionToValue(position, filterRadiusPositions);
}

int filterRadiusPosition(double lowest, double radius)
{
    return int(filterRadiusCurve(lowest).valueToPosition(radius, filterRadiusPositions));
}

TFilterSliderRow addFilterRadiusRow(QWidget* owner, QBoxLayout* layout, const QString& label, int labelStretch,
                                    int position)
{
    return addFilterSliderRow(owner, layout, {label, labelStretch, 0, filterRadiusPositions, position, 5, 1});
}

QString filterRadiusText(double radius)
{
    if (radius < filterRadiusTwoDecimalsBelow)
        return QString::number(radius, 'f', 2);
    return QString::number(int(radius));
}
