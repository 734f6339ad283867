/*
 * Binds the shared catalog lookup to the Str3D texts, passing the id unchecked.
 */
#include "text/str_3d.h"

#include "text/text_catalog_data.h"

QString Str3D(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStr3D, context, id);
}
