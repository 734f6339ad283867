#include "ui/canvas/canvas_pressure.h"

double mousePointerPressure(bool release, bool nativePressureEnabled, double nativePressure)
{
    if (!nativePressureEnabled)
        return 1.0;
    if (nativePressure > 0.0 && nativePressure < 1.0)
        return nativePressure;
    return release ? 0.00001 : 1.0;
}
