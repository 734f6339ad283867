/*
 * Returns Edit menu texts as the catalog holds them, without trimming a leading blank.
 */
#include "text/str_menu_edit.h"

#include "text/text_catalog_data.h"

QString StrMenuEdit(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuEdit, context, id);
}
