/*
 * Formats radii for display and builds the radius row by adjusting a generic slider spec before
 * passing it on.
 */
#include "ui/filters/filter_radius_slider.h"

#include "engine/filter/filter_description.h"

namespace {

constexpr double filterRadiusTwoDecimalsBelow = 10.0;

} // namespace

TFilterSliderRow addFilterRadiusRow(QWidget* owner, QBoxLayout* layout, const QString& label, int labelStretch,
                                    const tolv::TFilterParameter& radius, int position)
{
    TFilterSliderSpec spec = filterSliderSpec(label, labelStretch, radius, 5, 1);
    // Replaces the parameter's initial value, which filterSliderSpec put there.
    spec.start = position;
    return addFilterSliderRow(owner, layout, spec);
}

QString filterRadiusText(double radius)
{
    // 9.5 gives "9.50", while 12.7 is cut, not rounded, to "12".
    if (radius < filterRadiusTwoDecimalsBelow)
        return QString::number(radius, 'f', 2);
    return QString::number(int(radius));
}
