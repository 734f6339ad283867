/*
 * Resolves Layer and Filter menu texts from one catalog, so both share one id range.
 */
#include "text/str_menu_layer.h"

#include "text/text_catalog_data.h"

QString StrMenuLayer(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuLayer, context, id);
}
