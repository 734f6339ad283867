/*
 * Hands the id on unchanged to the lookup in the StrAutoSave catalog.
 */
#include "text/str_auto_save.h"

#include "text/text_catalog_data.h"

QString StrAutoSave(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrAutoSave, context, id);
}
