/*
 * Reads Snap menu texts by id from the compiled catalog, with English as fallback.
 */
#include "text/str_menu_snap.h"

#include "text/text_catalog_data.h"

QString StrMenuSnap(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuSnap, context, id);
}
