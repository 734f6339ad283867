/*
 * The id reaches the lookup unshifted, so stored ids match directly.
 */
#include "text/str_kesv_misc.h"

#include "text/text_catalog_data.h"

QString StrKesvMisc(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrKesvMisc, context, id);
}
