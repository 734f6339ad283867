/*
 * Resolves layer property bar texts in the active language, else in English.
 */
#include "text/str_layer_panel.h"

#include "text/text_catalog_data.h"

QString StrLayerPanel(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrLayerPanel, context, id);
}
