/*
 * A thin binding of the shared lookup to the StrKesvProject catalog.
 */
#include "text/str_kesv_project.h"

#include "text/text_catalog_data.h"

QString StrKesvProject(const LanguageContext& context, int id)
{
    return lookupCatalogText(textCatalogStrKesvProject, context, id);
}
