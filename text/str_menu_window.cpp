/*
 * Serves Window menu texts by id, with the lookup's default English-first form.
 */
#include "text/str_menu_window.h"

#include "text/text_catalog_data.h"

QString StrMenuWindow(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuWindow, context, id);
}
