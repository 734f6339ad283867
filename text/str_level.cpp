/*
 * Finds level dialog texts by id; an id in neither language gives a null string.
 */
#include "text/str_level.h"

#include "text/text_catalog_data.h"

QString StrLevel(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLevel, context, id);
}
