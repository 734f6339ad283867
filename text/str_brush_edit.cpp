/*
 * Forwards to the shared lookup, fixing only the catalog, textCatalogStrBrushEdit.
 */
#include "text/str_brush_edit.h"

#include "text/text_catalog_data.h"

QString StrBrushEdit(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrBrushEdit, context, id);
}
