/*
 * Reads the navigator's button tips from its catalog in the context's language.
 */
#include "text/str_navi_panel.h"

#include "text/text_catalog_data.h"

QString StrNaviPanel(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrNaviPanel, context, id);
}
