/*
 * Reads text tool and saved-settings texts by id, leaving placeholders as they are.
 */
#include "text/str_text.h"

#include "text/text_catalog_data.h"

QString StrText(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrText, context, id);
}
