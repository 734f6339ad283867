/*
 * Queries the StrLayerBottom catalog anew per call, following the context's language.
 */
#include "text/str_layer_bottom.h"

#include "text/text_catalog_data.h"

QString StrLayerBottom(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLayerBottom, context, id);
}
