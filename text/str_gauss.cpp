/*
 * Pairs the caller's id with the StrGauss catalog for lookup.
 */
#include "text/str_gauss.h"

#include "text/text_catalog_data.h"

QString StrGauss(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrGauss, context, id);
}
