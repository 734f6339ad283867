/*
 * Builds the expectations for textCatalogStrMenuSnap, whose 14 ids are split between the first and
 * third mnemonic lists with none in both.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuSnapCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuSnap;
    coverage.englishIds = idRange(0, 13);
    coverage.facts = menuMnemonicFacts(idsJoined({idRange(0, 8), {11}}), {}, {9, 10, 12, 13});
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 13)));
    return coverage;
}
