/*
 * Looks up canvas size texts; unit labels have to come from elsewhere.
 */
#include "text/str_resize.h"

#include "text/text_catalog_data.h"

QString StrResize(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrResize, context, id);
}
