/*
 * Computes the text factor between two page formats and applies it to single metrics; the old size
 * and both resolutions must not be zero.
 */
#include "ui/canvas/draft_text_scale.h"

#include <cmath>

double draftTextScale(int32_t oldWidth, int32_t oldHeight, int32_t oldDpi, int32_t newWidth, int32_t newHeight,
                      int32_t newDpi)
{
    // 3000 by 4000 pixels at 500 dpi give a diagonal of 5000 pixels, or 10 inches.
    const double oldInches = std::hypot(double(oldWidth), double(oldHeight)) / oldDpi;
    const double newInches = std::hypot(double(newWidth), double(newHeight)) / newDpi;
    return newInches / oldInches;
}

double scaledTextMetric(double value, double factor)
{
    return std::trunc(value * factor + 0.5);
}
