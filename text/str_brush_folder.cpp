/*
 * Ids count within the StrBrushFolder catalog, not across catalogs.
 */
#include "text/str_brush_folder.h"

#include "text/text_catalog_data.h"

QString StrBrushFolder(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrBrushFolder, context, id);
}
