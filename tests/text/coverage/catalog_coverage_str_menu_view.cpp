#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuViewCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuView;
    coverage.englishIds = idRange(0, 29);
    // "100%" and "200%" are the same everywhere: no language holds them.
    for (LanguageKind kind = 1; kind < languageKindCount; ++kind)
        coverage.lacking.push_back({kind, {28, 29}});
    coverage.facts =
        menuMnemonicFacts(idsJoined({idRange(0, 14), {25, 26}}), {}, idsJoined({idRange(15, 24), idRange(27, 29)}));
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 29)));
    // The comic export note removes "(&V)" from the title and expects none left behind.
    coverage.facts.push_back(
        {"ends with (&V)", everyLanguage(), {0}, [](const QString& t) { return t.endsWith(QLatin1String("(&V)")); }});
    return coverage;
}
