/*
 * Turns a text id into a string for the active language: a binary search gives the index in a
 * language's block, the block's offset leads into the shared pool, and the text found passes
 * through Qt's translation. Kind 0 is English, the fallback in both lookup forms.
 */
#include "text/text_catalog.h"

#include <QObject>

#include <algorithm>

#include "text/language_context.h"

int32_t textBlockIndex(const TextCatalogBlock& block, int32_t id)
{
    const int32_t* end = block.ids + block.count;
    // With ids 3, 7, 9, id 7 gives index 1; id 8 stops at 9 and gives -1; id 10 stops at end,
    // which must not be read.
    const int32_t* found = std::lower_bound(block.ids, end, id);
    return found != end && *found == id ? static_cast<int32_t>(found - block.ids) : -1;
}

const char* catalogText(const TextCatalog& catalog, LanguageKind kind, int32_t id)
{
    // The kind indexes the blocks array directly, so it has to be in range first.
    if (kind < 0 || kind >= languageKindCount)
        return nullptr;
    const TextCatalogBlock& block = catalog.blocks[kind];
    if (block.count == 0)
        return nullptr;
    const int32_t index = textBlockIndex(block, id);
    // The pointer leads into the catalog's pool, so the caller does not own or free it.
    return index < 0 ? nullptr : catalog.pool + block.offsets[index];
}

QString translateCatalogText(const char* utf8)
{
    return QObject::tr(utf8, nullptr, -1);
}

QString lookupCatalogText(const TextCatalog& catalog, const LanguageContext& context, int32_t id,
                          const TextLookupForm& form)
{
    QString result;
    if (!form.englishWhenEmpty) {
        if (const char* english = catalogText(catalog, 0, id))
            result = translateCatalogText(english);
    }
    // Every predicate is asked on every lookup; at most one holds.
    for (LanguageKind kind : form.order) {
        // The common form puts English in result beforehand, so a language without the id leaves
        // the English text standing.
        if (!context.isLanguageActive(kind))
            continue;
        if (const char* own = catalogText(catalog, kind, id))
            result = translateCatalogText(own);
    }
    // Testing the string rather than the pointer lets English also replace an own entry that came
    // out empty.
    if (form.englishWhenEmpty && result.isEmpty()) {
        if (const char* english = catalogText(catalog, 0, id))
            result = translateCatalogText(english);
    }
    return result;
}
