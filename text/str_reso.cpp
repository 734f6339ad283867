/*
 * Resolves image size texts one id at a time, so 9 and 10 need separate calls.
 */
#include "text/str_reso.h"

#include "text/text_catalog_data.h"

QString StrReso(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrReso, context, id);
}
