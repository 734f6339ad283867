/*
 * Returns save-option texts with placeholders intact, for the caller to fill in.
 */
#include "text/str_png.h"

#include "text/text_catalog_data.h"

QString StrPng(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrPng, context, id);
}
