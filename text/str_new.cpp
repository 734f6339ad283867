/*
 * Serves new-image texts bare, just as the lookup returns them, with no suffix added.
 */
#include "text/str_new.h"

#include "text/text_catalog_data.h"

QString StrNew(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrNew, context, id);
}
