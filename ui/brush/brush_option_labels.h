#pragma once

#include <cstdint>

// The brush-editing catalog's text for option row `row` of a brush of kind `kind`, for the kinds
// whose rows the panels name from the catalog (watercolour, edge, blur and the tip-image kinds);
// -1 where the record's own label is shown (script declarations, edge in pixels, other rows).
int brushOptionTextId(uint32_t kind, int32_t row);
