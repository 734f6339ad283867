/*
 * Looks up Select menu texts afresh on each call, keeping no copy here.
 */
#include "text/str_menu_select.h"

#include "text/text_catalog_data.h"

QString StrMenuSelect(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuSelect, context, id);
}
