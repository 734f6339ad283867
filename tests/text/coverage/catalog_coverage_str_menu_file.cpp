#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuFileCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuFile;
    coverage.englishIds = idsJoined({idRange(0, 17), idRange(100, 104), {200}});
    // The MP4 export and the Prefs and Settings title are held by Japanese alone besides English.
    for (LanguageKind kind = 2; kind < languageKindCount; ++kind)
        coverage.lacking.push_back({kind, {17, 200}});
    coverage.facts = menuMnemonicFacts(idsJoined({idRange(0, 11), {16}}), {},
                                       idsJoined({idRange(12, 15), {17}, idRange(100, 104), {200}}));
    return coverage;
}
