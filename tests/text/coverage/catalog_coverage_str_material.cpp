/*
 * Builds the expectations for textCatalogStrMaterial, where two partner ids depart from the usual
 * pattern. Id 14 is recorded as lacking for the kinds from 2 up, and id 13 is checked by two
 * opposite facts, one for Japanese and one for the other kinds.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMaterialCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMaterial;
    coverage.englishIds = idsJoined({{0},
                                     idRange(10, 14),
                                     idRange(1100, 1102),
                                     idRange(1300, 1308),
                                     {1400},
                                     idRange(1500, 1504),
                                     idRange(1603, 1617)});
    // The second partner category keeps its English name everywhere but in Japanese.
    for (LanguageKind kind = 2; kind < languageKindCount; ++kind)
        coverage.lacking.push_back({kind, {14}});
    // Starts with English and skips kind 1, giving 0, 2, 3 and so on up to the last kind. With the
    // fact for {1} this splits the kinds in two, so id 13 is checked in each language exactly
    // once.
    std::vector<LanguageKind> allButJapanese{0};
    for (LanguageKind kind = 2; kind < languageKindCount; ++kind)
        allButJapanese.push_back(kind);
    coverage.facts = {
        {"is the first partner's own name, as in English",
         allButJapanese,
         {13},
         [](const QString& t) { return t == QLatin1String("ZUVO"); }},
        {"names the first partner in its own way",
         {1},
         {13},
         [](const QString& t) { return t != QLatin1String("ZUVO"); }},
        {"holds the one placeholder %1 once",
         {},
         idRange(1614, 1616),
         [](const QString& t) { return t.count(QLatin1String("%1")) == 1 && !t.contains(QLatin1String("%2")); }},
        {"is the percent sign, as in English", {}, {1502}, [](const QString& t) { return t == QLatin1String("%"); }},
    };
    return coverage;
}
