/*
 * Keeps no state; each call looks the text up again.
 */
#include "text/str_filter_base.h"

#include "text/text_catalog_data.h"

QString StrFilterBase(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrFilterBase, context, id);
}
