/*
 * Looks up the transform bars' texts in the active language, then in English.
 */
#include "text/str_transform.h"

#include "text/text_catalog_data.h"

QString StrTransform(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrTransform, context, id);
}
