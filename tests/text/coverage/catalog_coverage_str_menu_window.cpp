/*
 * Builds the expectations for textCatalogStrMenuWindow, with ids 0 to 2 in the first mnemonic list
 * and 3 to 13 in the third.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuWindowCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuWindow;
    coverage.englishIds = idRange(0, 13);
    coverage.facts = menuMnemonicFacts({0, 1, 2}, {}, idRange(3, 13));
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 13)));
    return coverage;
}
