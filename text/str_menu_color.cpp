/*
 * Looks up Color menu texts; without English, only a language holding the id gives one.
 */
#include "text/str_menu_color.h"

#include "text/text_catalog_data.h"

QString StrMenuColor(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuColor, context, id);
}
