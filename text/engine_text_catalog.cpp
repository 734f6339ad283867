/*
 * Looks an engine text up in its catalog and copies its UTF-16 units into a standard string.
 */
#include "text/engine_text_catalog.h"

#include "text/text_catalog_data.h"

std::u16string engineText(const LanguageContext& context, int id)
{
    const QString text = lookupCatalogText(textCatalogEngineText, context, id, engineTextLookupForm);
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}
