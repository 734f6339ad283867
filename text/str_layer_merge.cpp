/*
 * Reads the layer merge dialog's texts from its compiled catalog on each call.
 */
#include "text/str_layer_merge.h"

#include "text/text_catalog_data.h"

QString StrLayerMerge(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLayerMerge, context, id);
}
