/*
 * Serves rasterize texts to several dialogs from one catalog and one set of ids.
 */
#include "text/str_raster.h"

#include "text/text_catalog_data.h"

QString StrRaster(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrRaster, context, id);
}
