/*
 * Looks up View menu texts; items held in English alone show it in each language.
 */
#include "text/str_menu_view.h"

#include "text/text_catalog_data.h"

QString StrMenuView(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuView, context, id);
}
