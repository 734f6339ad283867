/*
 * Looks up rotation texts and the rotation unit from the same compiled catalog.
 */
#include "text/str_rotate.h"

#include "text/text_catalog_data.h"

QString StrRotate(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrRotate, context, id);
}
