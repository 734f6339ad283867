/*
 * Looks up the print dialog's texts in the language active at the call.
 */
#include "text/str_print.h"

#include "text/text_catalog_data.h"

QString StrPrint(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrPrint, context, id);
}
