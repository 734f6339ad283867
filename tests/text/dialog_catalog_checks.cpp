/*
 * Runs one catalog function over many languages and ids and reports each mismatch with its id,
 * mostly with the kind too. Two of the checks take their ids and English texts straight from block
 * 0 of the catalog data, so they follow the catalog as it grows; the other two work from lists
 * given by the caller.
 */
#include "tests/text/dialog_catalog_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/text/test_language.h"

namespace {

// The index is a position in the English block, not an id. The offset at that position leads into
// the shared pool, where the text is read as UTF-8 up to its terminating zero.
QString dialogChecksEnglish(const TextCatalog& data, uint32_t index)
{
    const TextCatalogBlock& english = data.blocks[0];
    return QString::fromUtf8(data.pool + english.offsets[index]);
}

} // namespace

void expectEmptyInEveryLanguage(TextCatalogFunction catalog, std::initializer_list<int> ids)
{
    // Runs one step past the valid kinds at both ends.
    for (LanguageKind kind = -1; kind <= languageKindCount; ++kind) {
        for (bool translation : {true, false}) {
            // isNull is stricter than isEmpty: a QString made from "" is empty but not null and
            // would fail.
            for (int id : ids)
                EXPECT_TRUE(catalog(TestLanguage(kind, translation), id).isNull()) << kind << " " << id;
        }
    }
}

void expectEnglishWhileUntranslated(TextCatalogFunction catalog, const TextCatalog& data)
{
    const TextCatalogBlock& english = data.blocks[0];
    // Ends the check here when the block is empty, since the loop below would otherwise pass
    // without comparing anything.
    ASSERT_GT(english.count, 0u);
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        const QString text = dialogChecksEnglish(data, i);
        for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
            EXPECT_EQ(catalog(TestLanguage(kind, false), id), text) << kind << " " << id;
        for (LanguageKind kind : {0, 17, -1, 1000})
            EXPECT_EQ(catalog(TestLanguage(kind), id), text) << kind << " " << id;
    }
}

void expectJapaneseForEveryId(TextCatalogFunction catalog, const TextCatalog& data,
                              std::initializer_list<int> keptEnglish)
{
    const TextCatalogBlock& english = data.blocks[0];
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        const QString japanese = catalog(TestLanguage(1), id);
        EXPECT_FALSE(japanese.isEmpty()) << id;
        const bool kept = std::find(keptEnglish.begin(), keptEnglish.end(), id) != keptEnglish.end();
        // Works in both directions: a listed id fails if its text differs from the English, and an
        // unlisted one fails if its text equals it. A listed id that later gets a translation must
        // therefore leave the list.
        EXPECT_EQ(japanese == dialogChecksEnglish(data, i), kept) << id;
    }
}

void expectTexts(TextCatalogFunction catalog, std::initializer_list<TCatalogTextCase> cases)
{
    for (const TCatalogTextCase& c : cases)
        EXPECT_EQ(catalog(TestLanguage(c.kind), c.id), QString::fromUtf8(c.expected)) << c.kind << " " << c.id;
}
