#pragma once

#include <cstdint>

// How text is rescaled when a draft page takes a comic's page size and resolution: by the ratio of the
// page diagonals in inches (new over old), so that text keeps its size on paper.
double draftTextScale(int32_t oldWidth, int32_t oldHeight, int32_t oldDpi, int32_t newWidth, int32_t newHeight,
                      int32_t newDpi);
// A text size or spacing times the factor, rounded to a whole number by adding a half and cutting.
double scaledTextMetric(double value, double factor);
