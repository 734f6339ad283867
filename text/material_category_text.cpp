#include "text/material_category_text.h"

#include <array>

#include "text/str_material.h"

QString materialCategoryDisplayText(const LanguageContext& context, int categoryKind)
{
    // The partner categories come first among the kinds but last among the ids.
    constexpr std::array<int, 5> categoryTextIds = {13, 14, 10, 11, 12};
    if (categoryKind < 0 || categoryKind >= static_cast<int>(categoryTextIds.size()))
        return {};
    return StrMaterial(context, categoryTextIds[static_cast<size_t>(categoryKind)]);
}
