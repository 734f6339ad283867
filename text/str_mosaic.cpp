/*
 * Looks up the mosaic dialog's texts, falling back to English for untranslated ids.
 */
#include "text/str_mosaic.h"

#include "text/text_catalog_data.h"

QString StrMosaic(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMosaic, context, id);
}
