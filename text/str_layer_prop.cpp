/*
 * Serves the layer property and halftone texts through the shared catalog lookup.
 */
#include "text/str_layer_prop.h"

#include "text/text_catalog_data.h"

QString StrLayerProp(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLayerProp, context, id);
}
