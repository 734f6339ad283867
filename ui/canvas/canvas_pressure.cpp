/*
 * With native pressure enabled, 0.4 passes through unchanged, while 0.0 becomes 1.0.
 */
#include "ui/canvas/canvas_pressure.h"

double mousePointerPressure(bool nativePressureEnabled, double nativePressure)
{
    if (nativePressureEnabled && nativePressure > 0.0 && nativePressure < 1.0)
        return nativePressure;
    return 1.0;
}
