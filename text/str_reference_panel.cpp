/*
 * Reads the reference window's hints by id, in English where no translation exists.
 */
#include "text/str_reference_panel.h"

#include "text/text_catalog_data.h"

QString StrReferencePanel(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrReferencePanel, context, id);
}
