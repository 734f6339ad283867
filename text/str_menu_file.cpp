/*
 * Looks up File menu texts, using the English entry where the active language has none.
 */
#include "text/str_menu_file.h"

#include "text/text_catalog_data.h"

QString StrMenuFile(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuFile, context, id);
}
