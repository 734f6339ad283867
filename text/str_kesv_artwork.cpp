/*
 * Passes the lookup's result straight through, empty texts included.
 */
#include "text/str_kesv_artwork.h"

#include "text/text_catalog_data.h"

QString StrKesvArtwork(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrKesvArtwork, context, id);
}
