/*
 * Looks up layer list menu texts, with English standing in for a missing translation.
 */
#include "text/str_layer_list.h"

#include "text/text_catalog_data.h"

QString StrLayerList(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLayerList, context, id);
}
