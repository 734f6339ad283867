/*
 * Builds the expectations for textCatalogStrMenuTool, where id 0 alone is in the first mnemonic
 * list and 1 to 19 are in the third.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuToolCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuTool;
    coverage.englishIds = idRange(0, 19);
    coverage.facts = menuMnemonicFacts({0}, {}, idRange(1, 19));
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 19)));
    return coverage;
}
