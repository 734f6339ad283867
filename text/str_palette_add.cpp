/*
 * Resolves the palette colour dialog's texts by id, with English as the fallback.
 */
#include "text/str_palette_add.h"

#include "text/text_catalog_data.h"

QString StrPaletteAdd(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrPaletteAdd, context, id);
}
