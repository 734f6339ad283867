/*
 * Looks up palette panel texts; an id the catalog lacks gives a null string.
 */
#include "text/str_palette.h"

#include "text/text_catalog_data.h"

QString StrPalette(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrPalette, context, id);
}
