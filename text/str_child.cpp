/*
 * Selects the StrChild catalog; the shared lookup does the rest.
 */
#include "text/str_child.h"

#include "text/text_catalog_data.h"

QString StrChild(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrChild, context, id);
}
