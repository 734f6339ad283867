#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/text/test_language.h"
#include "text/text_sections.h"

// Ids a catalog does not hold give the empty text in every language, translations on or off.
inline void expectEmptyInEveryLanguage(TextCatalogFunction catalog, const std::vector<int>& ids)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(catalog(TestLanguage(kind, translation), id).isEmpty()) << kind << " " << id;
        }
    }
}

// One expected text of a catalog in one language.
struct TCatalogCase {
    TextCatalogFunction catalog;
    LanguageKind kind;
    int id;
    const char* expected;
};

inline void expectCatalogTexts(std::initializer_list<TCatalogCase> cases)
{
    for (const TCatalogCase& c : cases) {
        EXPECT_EQ(c.catalog(TestLanguage(c.kind), c.id), QString::fromUtf8(c.expected)) << c.kind << " " << c.id;
    }
}
