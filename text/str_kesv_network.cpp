/*
 * Looks ids up in the StrKesvNetwork catalog and substitutes nothing.
 */
#include "text/str_kesv_network.h"

#include "text/text_catalog_data.h"

QString StrKesvNetwork(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrKesvNetwork, context, id);
}
