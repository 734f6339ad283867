/*
 * Looks up main window texts and returns them with their placeholders unfilled.
 */
#include "text/str_main.h"

#include "text/text_catalog_data.h"

QString StrMain(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMain, context, id);
}
