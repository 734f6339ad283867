/*
 * Builds the expectations for textCatalogStrMenuHelp, whose ids form two blocks with a gap from 3
 * to 99.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuHelpCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuHelp;
    coverage.englishIds = idsJoined({idRange(0, 2), idRange(100, 120)});
    coverage.facts = menuMnemonicFacts({0}, {}, idsJoined({{1, 2}, idRange(100, 120)}));
    // Reuses the id list set above, so englishIds must be filled first.
    coverage.facts.push_back(plainMenuTextFact(coverage.englishIds));
    return coverage;
}
