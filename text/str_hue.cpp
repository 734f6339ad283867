/*
 * Reads the StrHue catalog in the language the context gives.
 */
#include "text/str_hue.h"

#include "text/text_catalog_data.h"

QString StrHue(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrHue, context, id);
}
