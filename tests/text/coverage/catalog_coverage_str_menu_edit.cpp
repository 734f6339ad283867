/*
 * Builds the expectations for textCatalogStrMenuEdit, starting from the shared menu facts and
 * adding two opposite facts about the blank before the title.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuEditCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuEdit;
    coverage.englishIds = idRange(0, 11);
    // This assignment replaces the whole list, so the facts appended below have to come after it.
    coverage.facts = menuMnemonicFacts(idRange(0, 11), {}, {});
    // The title's leading blank: English and nine languages keep it, seven others begin without it.
    coverage.facts.push_back({"begins with one blank", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}, {0}, [](const QString& t) {
                                  return t.startsWith(QLatin1Char(' ')) && !t.startsWith(QLatin1String("  "));
                              }});
    // The two kind lists share no member and together cover 0 to 16. A language whose title gains
    // or loses the blank has to move from one list to the other.
    coverage.facts.push_back({"begins without a blank", {9, 11, 12, 13, 14, 15, 16}, {0}, [](const QString& t) {
                                  return !t.startsWith(QLatin1Char(' '));
                              }});
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 11)));
    return coverage;
}
