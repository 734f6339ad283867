/*
 * Expects the full id, block base included, and adds nothing.
 */
#include "text/str_el.h"

#include "text/text_catalog_data.h"

QString miscText(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrEL, context, id);
}
