/*
 * Serves shortcut editor and key capture texts, with English for ids not translated.
 */
#include "text/str_shortcut.h"

#include "text/text_catalog_data.h"

QString StrShortcut(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrShortcut, context, id);
}
