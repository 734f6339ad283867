/*
 * Fetches from the StrBorder catalog; the context decides the language.
 */
#include "text/str_border.h"

#include "text/text_catalog_data.h"

QString StrBorder(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrBorder, context, id);
}
