/*
 * Resolves Tool menu texts for the language that is active at the call.
 */
#include "text/str_menu_tool.h"

#include "text/text_catalog_data.h"

QString StrMenuTool(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMenuTool, context, id);
}
