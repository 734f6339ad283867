/*
 * Does no range check of its own before the catalog lookup.
 */
#include "text/str_brush_list.h"

#include "text/text_catalog_data.h"

QString StrBrushList(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrBrushList, context, id);
}
