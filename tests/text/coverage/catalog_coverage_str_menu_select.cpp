/*
 * Builds the expectations for textCatalogStrMenuSelect, where all twelve ids go into the first
 * mnemonic list and the other two stay empty.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuSelectCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuSelect;
    coverage.englishIds = idRange(0, 11);
    coverage.facts = menuMnemonicFacts(idRange(0, 11), {}, {});
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 11)));
    return coverage;
}
