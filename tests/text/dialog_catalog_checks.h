#pragma once

#include <initializer_list>

#include "text/language_kind.h"
#include "text/text_catalog.h"
#include "text/text_sections.h"

// Checks shared by the tests of the dialog catalogs, each run over one catalog function.

// A language, an id and the text the catalog must give for them.
struct TCatalogTextCase {
    LanguageKind kind;
    int id;
    const char* expected;
};

// The ids give the empty text in every kind, -1 and 17 included, with translations on and off.
void expectEmptyInEveryLanguage(TextCatalogFunction catalog, std::initializer_list<int> ids);
// Every English id gives its English text while translations are off in every kind, and while they are on
// for English and for kinds outside the sixteen languages.
void expectEnglishWhileUntranslated(TextCatalogFunction catalog, const TextCatalog& data);
// Every English id gives a Japanese text of its own, except the listed ids, which keep the English.
void expectJapaneseForEveryId(TextCatalogFunction catalog, const TextCatalog& data,
                              std::initializer_list<int> keptEnglish = {});
void expectTexts(TextCatalogFunction catalog, std::initializer_list<TCatalogTextCase> cases);
