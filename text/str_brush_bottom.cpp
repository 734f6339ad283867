/*
 * Leaves both language choice and id handling to the shared lookup.
 */
#include "text/str_brush_bottom.h"

#include "text/text_catalog_data.h"

QString StrBrushBottom(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrBrushBottom, context, id);
}
