/*
 * Serves the material library's texts, placeholders included, in the context's current language.
 */
#include "text/str_material.h"

#include "text/text_catalog_data.h"

QString StrMaterial(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrMaterial, context, id);
}
