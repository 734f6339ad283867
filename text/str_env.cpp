/*
 * Returns the StrEnv catalog's text as found, with placeholders unfilled.
 */
#include "text/str_env.h"

#include "text/text_catalog_data.h"

QString StrEnv(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrEnv, context, id);
}
