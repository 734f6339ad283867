/*
 * Converts pixels to millimetre text by way of centimetres: 10 pixels at 600 dpi are 10 / 600 x
 * 2.54 = 0.0423 cm, hence 0.42 mm.
 */
#include "ui/dialogs/frame_width_text.h"

#include "engine/base/number_text.h"
#include "engine/base/unit_conversion.h"

namespace {

constexpr double millimetresPerCentimetre = 10.0;
constexpr int frameWidthDecimals = 2;

} // namespace

QString frameWidthMillimetres(int32_t pixels, int32_t dpi)
{
    const double cm = tolv::pixelToCm(double(pixels), dpi);
    return QString::fromStdString(tolv::doubleToString(cm * millimetresPerCentimetre, frameWidthDecimals))
        + QStringLiteral(" mm");
}
