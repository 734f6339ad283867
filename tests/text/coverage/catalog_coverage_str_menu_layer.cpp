/*
 * Builds the expectations for textCatalogStrMenuLayer from the shared menu facts and one fact of
 * its own about a trailing blank.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuLayerCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuLayer;
    coverage.englishIds = idRange(0, 71);
    // The three lists split 0 to 71 without overlap, as 28, 4 and 40 ids. A new id belongs in
    // englishIds and in one of them.
    coverage.facts = menuMnemonicFacts(idsJoined({idRange(0, 14), {17, 18, 21, 22, 32, 44, 45, 46}, idRange(49, 53)}),
                                       {15, 16, 19, 23},
                                       idsJoined({{20}, idRange(24, 31), idRange(33, 43), {47, 48}, idRange(54, 71)}));
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 71)));
    coverage.facts.push_back({"ends with one blank", {0}, {39}, [](const QString& t) {
                                  return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  "));
                              }});
    return coverage;
}
