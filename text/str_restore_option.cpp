/*
 * Returns the restore dialog's texts through the shared lookup, placeholders still in place.
 */
#include "text/str_restore_option.h"

#include "text/text_catalog_data.h"

QString StrRestoreOption(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrRestoreOption, context, id);
}
