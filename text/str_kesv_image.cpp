/*
 * Resolves ids against the StrKesvImage catalog alone, without a fallback here.
 */
#include "text/str_kesv_image.h"

#include "text/text_catalog_data.h"

QString StrKesvImage(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrKesvImage, context, id);
}
