/*
 * Serves settings, brush-size and help items from one catalog through the shared lookup.
 */
#include "text/str_menu_help.h"

#include "text/text_catalog_data.h"

QString StrMenuHelp(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuHelp, context, id);
}
